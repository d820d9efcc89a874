#include "platform/files/posix/errno_translation.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace files {

namespace {

struct Translation {
    int errorNumber;
    ErrorCode windowsError;
};

// EAGAIN has no entry: a refused lock is a sharing violation only where the
// lock is taken, and a write that would block waits for room instead. The
// first entry of a code is the errno its words come from when none was kept
// (EIO's for kGenFailure, which the rest fall back to).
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
    {EIO, error::kGenFailure},
};

// The errno last translated into each code, so that a failure is told in the
// words of the errno behind it (EROFS and EISDIR are both kAccessDenied),
// whichever thread meets it and whichever reports it. A run reports its first
// failure, so two errnos of one code in one run, where the words would be
// those of the later, do not come up. Codes past the table keep none.
std::array<std::atomic<int>, 1024> errnoBehindCode{};

void KeepErrnoBehind(ErrorCode code, int errorNumber) {
    if (code < errnoBehindCode.size())
        errnoBehindCode[code].store(errorNumber, std::memory_order_relaxed);
}

int ErrnoOfCode(ErrorCode code) {
    if (code < errnoBehindCode.size()) {
        if (const int kept = errnoBehindCode[code].load(std::memory_order_relaxed); kept != 0)
            return kept;
    }
    for (const Translation& translation : kTranslations) {
        if (translation.windowsError == code) return translation.errorNumber;
    }
    return 0;
}

}  // namespace

ErrorCode WindowsErrorFromErrno(int errorNumber) {
    for (const Translation& translation : kTranslations) {
        if (translation.errorNumber == errorNumber)
            return TranslatedAs(errorNumber, translation.windowsError);
    }
    return TranslatedAs(errorNumber, error::kGenFailure);
}

ErrorCode TranslatedAs(int errorNumber, ErrorCode code) {
    if (errorNumber > 0) KeepErrnoBehind(code, errorNumber);
    return code;
}

std::string SystemErrorText(ErrorCode code) {
    const int errorNumber = ErrnoOfCode(code);
    if (errorNumber == 0) return "error " + std::to_string(code);
    return std::strerror(errorNumber);
}

}  // namespace files
