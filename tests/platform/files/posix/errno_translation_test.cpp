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

}  // namespace
