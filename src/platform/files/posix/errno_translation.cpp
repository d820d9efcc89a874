#include "platform/files/posix/errno_translation.h"

#include <cerrno>

namespace files {

namespace {

struct Translation {
    int errorNumber;
    ErrorCode windowsError;
};

// EAGAIN has no entry: a refused lock is a sharing violation only where the
// lock is taken, and a write that would block waits for room instead.
constexpr Translation kTranslations[] = {
    {EACCES, error::kAccessDenied},
    {EPERM, error::kAccessDenied},
    {EROFS, error::kAccessDenied},
    {EISDIR, error::kAccessDenied},
    {ENOENT, error::kFileNotFound},
    {ENOTDIR, error::kPathNotFound},
    {EMFILE, error::kTooManyOpenFiles},
    {ENFILE, error::kTooManyOpenFiles},
    {ENOSPC, error::kDiskFull},
    {EDQUOT, error::kDiskFull},
    {EFBIG, error::kFileTooLarge},
    {EPIPE, error::kNoData},
    {ENAMETOOLONG, error::kFilenameTooLong},
    {ENOMEM, error::kNotEnoughMemory},
    {EBADF, error::kInvalidHandle},
    // Writing to a program that is running: Windows refuses that as sharing.
    {ETXTBSY, error::kSharingViolation},
    {EINVAL, error::kInvalidParameter},
};

}  // namespace

ErrorCode WindowsErrorFromErrno(int errorNumber) {
    for (const Translation& translation : kTranslations) {
        if (translation.errorNumber == errorNumber) return translation.windowsError;
    }
    return error::kGenFailure;
}

}  // namespace files
