#pragma once

#include "platform/files/file_services.h"

namespace files {

// The Windows error code that stands for a POSIX errno value, so that users
// see the results stream's worded messages ("File access denied") where
// Windows would give them. A value without a Windows counterpart becomes
// error::kGenFailure. The errno is kept as the one behind the code, for
// SystemErrorText.
ErrorCode WindowsErrorFromErrno(int errorNumber);

// `code` for an errno whose usual code would say less (ENOENT of a folder on
// the way is a missing path), keeping the errno behind it all the same.
ErrorCode TranslatedAs(int errorNumber, ErrorCode code);

}  // namespace files
