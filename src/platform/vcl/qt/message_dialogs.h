#pragma once

#include <string_view>

namespace vcl::qt {

// The simple message window: a modal dialog with a fixed frame, no icon, the
// text word-wrapped at most half the screen wide and one OK button that is
// default and cancel; centred on the primary screen.
void ShowMessageDialog(std::string_view title, std::string_view text);

// The standard error report: a modal critical message box with one OK
// button. Afterwards the window that was active gets the focus back.
void ShowErrorDialog(std::string_view title, std::string_view text);

}  // namespace vcl::qt
