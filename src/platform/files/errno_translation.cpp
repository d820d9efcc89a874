#include "platform/files/errno_translation.h"

#include <cerrno>

namespace {

struct Translation {
    int errorNumber;
    DWORD windowsError;
};

// EAGAIN and EWOULDBLOCK may be one value; a table, unlike a switch, takes both.
constexpr Translation kTranslations[] = {
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EROFS, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EBADF, ERROR_INVALID_HANDLE},
    {EAGAIN, ERROR_SHARING_VIOLATION},
    {EWOULDBLOCK, ERROR_SHARING_VIOLATION},
    // Writing to a program that is running: Windows refuses that as sharing.
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EINVAL, ERROR_INVALID_PARAMETER},
};

}  // namespace

DWORD WindowsErrorFromErrno(int errorNumber) {
    for (const Translation& translation : kTranslations) {
        if (translation.errorNumber == errorNumber) return translation.windowsError;
    }
    return ERROR_GEN_FAILURE;
}
