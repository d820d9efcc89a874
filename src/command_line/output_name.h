#pragma once

#include <string>

// Why `-o NAME` names no output, or "" when it names one. The empty name
// opens nothing on any system: a slip of the shell (-o "$unset"), told as
// such before any work rather than as a file that failed.
inline std::string OutputNameRefusal(const std::string& name) {
    return name.empty() ? "an empty name names no file (- is the standard output)" : "";
}
