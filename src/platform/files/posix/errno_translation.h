#pragma once

#include "platform/files/file_services.h"

namespace files {

// The Windows error code that stands for a POSIX errno value, so that users
// see the results stream's worded messages ("File access denied") where
// Windows would give them. A value without a Windows counterpart becomes
// error::kGenFailure.
ErrorCode WindowsErrorFromErrno(int errorNumber);

}  // namespace files
