#pragma once

#include "platform/rtl/error_report_text.h"

#include <string_view>

// The standard error report: a modal critical message box captioned with the
// application title, with a stop icon and one OK button. Afterwards the window that was
// active gets the focus back.
void ShowErrorReport(std::string_view message);
