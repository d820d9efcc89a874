#pragma once

#include <string_view>

namespace vcl::win32 {

// The standard error report: the system's message box with the stop icon and
// one OK button, owned by the application window, every other window of the
// program disabled while it is up, and the window that was active active again
// afterwards.
void ShowErrorBox(std::string_view title, std::string_view text);

}  // namespace vcl::win32
