#pragma once

#include <string>

// The user-facing text for a file failure's code, e.g. "File access denied"
// or "I/O error 32".
std::string InOutErrorMessage(int code);

// EInOutError for a code, in the words InOutErrorMessage gives it.
[[noreturn]] void RaiseInOutError(int code);
