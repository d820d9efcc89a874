#include "platform/files/errno_translation.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The codes the real file system can give here are checked through the file
// services themselves; these are the ones a test machine cannot provoke.
TEST(ErrnoTranslationTest, TranslatesFaultsTheTestsCannotProvokeAndFallsBackForTheRest) {
    const struct {
        int errorNumber;
        DWORD windowsError;
    } cases[] = {
        {EDQUOT, ERROR_DISK_FULL},
        {EROFS, ERROR_ACCESS_DENIED},
        {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {ETXTBSY, ERROR_SHARING_VIOLATION},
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
