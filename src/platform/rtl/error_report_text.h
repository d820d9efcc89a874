#pragma once

#include <string>
#include <string_view>

// The text a report of a failure shows for an exception's message: the message
// with a full stop added when it is not empty and its last character's code
// is greater than that of "." ("Out of memory" gets one, "Disk full!" none).
std::string ErrorReportText(std::string_view message);
