#include "platform/files/posix/errno_translation.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The codes the real file system can give here are checked through the file
// services themselves; these are the ones a test machine cannot provoke.
TEST(ErrnoTranslationTest, TranslatesFaultsTheTestsCannotProvokeAndFallsBackForTheRest) {
    const struct {
        int errorNumber;
        files::ErrorCode windowsError;
    } cases[] = {
        {EDQUOT, files::error::kDiskFull},
        {EROFS, files::error::kAccessDenied},
        {EMFILE, files::error::kTooManyOpenFiles},
        {ETXTBSY, files::error::kSharingViolation},
        {EPIPE, files::error::kNoData},
        {EIO, files::error::kGenFailure},
        // Not a sharing violation: a write that would block waits instead.
        {EAGAIN, files::error::kGenFailure},
        {ELOOP, files::error::kGenFailure},
        {0, files::error::kGenFailure},
        {-1, files::error::kGenFailure},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::WindowsErrorFromErrno(c.errorNumber), c.windowsError)
            << "errno " << c.errorNumber;
    }
}

// The command line tells a failure in the words of the errno behind its
// code, where one code stands for several (EROFS and EISDIR are both access
// denied), and in those of the code's usual errno where none was kept.
TEST(ErrnoTranslationTest, AFailureIsToldInTheWordsOfTheErrnoBehindItsCode) {
    EXPECT_EQ(files::SystemErrorText(files::error::kFileTooLarge), "File too large");
    EXPECT_EQ(files::SystemErrorText(files::error::kFilenameTooLong), "File name too long");
    EXPECT_EQ(files::SystemErrorText(files::error::kFileNotFound), "No such file or directory");
    const struct {
        int errorNumber;
        const char* words;
    } cases[] = {
        {EROFS, "Read-only file system"},
        {EISDIR, "Is a directory"},
        {EDQUOT, "Disk quota exceeded"},
        {ENOSPC, "No space left on device"},
        {ELOOP, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        const files::ErrorCode code = files::WindowsErrorFromErrno(c.errorNumber);
        EXPECT_EQ(files::SystemErrorText(code), c.words) << "errno " << c.errorNumber;
    }
    // A missing folder on the way is a missing path to Windows, ENOENT still.
    EXPECT_EQ(files::SystemErrorText(files::TranslatedAs(ENOENT, files::error::kPathNotFound)),
              "No such file or directory");
    EXPECT_EQ(files::SystemErrorText(101), "error 101");
}

}  // namespace
