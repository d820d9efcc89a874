/*
 * Checks two pieces of state behind the free file functions: the last error, which each thread
 * keeps for itself, and the current backend, which nested scopes replace and then put back.
 */
#include "platform/files/file_backend.h"
#include "platform/files/file_services.h"

#include "platform/files/file_calls.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_backend.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LastErrorTest, IsKeptPerThread) {
    files::SetLastError(files::error::kDiskFull);
    // Starts at a value no check expects, so the success seen below must come from the other
    // thread's own read.
    files::ErrorCode seenByOtherThread = 99;
    std::thread([&] {
        seenByOtherThread = files::LastError();
        files::SetLastError(files::error::kAccessDenied);
    }).join();
    EXPECT_EQ(seenByOtherThread, files::error::kSuccess);
    EXPECT_EQ(files::LastError(), files::error::kDiskFull);
}

TEST(ScopedBackendTest, ServesTheFreeFunctionsUntilItsScopeEnds) {
    const ScratchDirectory scratch;
    ScriptedFileBackend outer;
    ScriptedFileBackend inner;
    {
        files::ScopedBackend outerScope(outer);
        {
            files::ScopedBackend innerScope(inner);
            EXPECT_EQ(&files::CurrentBackend(), &inner);
            CreateError("results.txt");
        }
        EXPECT_EQ(&files::CurrentBackend(), &outer);
        CreateError("results.txt");
    }
    EXPECT_EQ(&files::CurrentBackend(), &files::SystemBackend());
    // CreateError makes a create and, when that succeeds, a close: two calls for each backend.
    EXPECT_EQ(inner.Calls().size(), 2u);
    EXPECT_EQ(outer.Calls().size(), 2u);
}

}  // namespace
