#include "platform/files/errno_translation.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrnoTranslationTest, GivesTheWindowsCodeUsersSeeWordedOrNumbered) {
    const struct {
        int errorNumber;
        DWORD windowsError;
    } cases[] = {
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
        {ETXTBSY, ERROR_SHARING_VIOLATION},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EIO, ERROR_GEN_FAILURE},
        {ELOOP, ERROR_GEN_FAILURE},
        {0, ERROR_GEN_FAILURE},
        {-1, ERROR_GEN_FAILURE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsErrorFromErrno(c.errorNumber), c.windowsError)
            << "errno " << c.errorNumber;
    }
}

}  // namespace
