#pragma once

#include "platform/files/file_services.h"

// The Windows error code that stands for a POSIX errno value, so that users
// see the results stream's worded messages ("File access denied") where
// Windows would give them. A value without a Windows counterpart becomes
// ERROR_GEN_FAILURE.
DWORD WindowsErrorFromErrno(int errorNumber);
