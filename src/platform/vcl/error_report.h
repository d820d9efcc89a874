#pragma once

#include <string>
#include <string_view>

// The text the error report shows for an exception's message: the message
// with a full stop added when it is not empty and its last character's code
// is greater than that of "." ("Out of memory" gets one, "Disk full!" none).
std::string ErrorReportText(std::string_view message);

// The standard error report: a modal critical message box captioned with the
// application title, with a stop icon and one OK button. Afterwards the window that was
// active gets the focus back.
void ShowErrorReport(std::string_view message);
