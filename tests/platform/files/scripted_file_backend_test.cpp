/*
 * Tests the scripted backend that other tests use to make a chosen file call fail. A fixed
 * sequence of create, two writes and close runs through it, failing at each position in turn. The
 * recorded calls, the last error and the file left on disk are then compared with what that
 * position should give. A second test covers a write that takes only part of its bytes.
 */
#include "support/scripted_file_backend.h"

#include "platform/files/file_calls.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using Call = ScriptedFileBackend::Call;
using Kind = ScriptedFileBackend::CallKind;

// Create, write "abc", write "de", close; the calls a full sequence records.
constexpr Call kSequence[] = {
    {Kind::Create, 0, true},
    {Kind::Write, 3, true},
    {Kind::Write, 2, true},
    {Kind::Close, 0, true},
};

void RunSequence(ScriptedFileBackend& backend) {
    // The scope ends with this function, so the caller's later checks no longer go through the
    // scripted backend.
    files::ScopedBackend scope(backend);
    const files::Handle file = files::CreateForWriting("results.txt");
    // A refused create ends the sequence, which is why only one call is recorded then.
    if (file == files::kInvalidHandleValue) return;
    WriteText(file, "abc");
    WriteText(file, "de");
    files::Close(file);
}

TEST(ScriptedFileBackendTest, FailsTheChosenCallAndRecordsEveryCall) {
    ScratchDirectory scratch;
    // Calls count from 1, and 0 lets all succeed. Failing call 2 loses "abc" but the next write
    // still lands, leaving "de"; failing call 4, the close, leaves both writes in place.
    const struct {
        int failingCall;
        const char* contents;  // null: no file
    } cases[] = {{0, "abcde"}, {1, nullptr}, {2, "de"}, {3, "abc"}, {4, "abcde"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingCall);
        std::filesystem::remove("results.txt");
        files::SetLastError(files::error::kSuccess);
        ScriptedFileBackend backend(c.failingCall, files::error::kDiskFull);
        RunSequence(backend);

        const std::size_t expectedCalls = c.failingCall == 1 ? 1 : std::size(kSequence);
        ASSERT_EQ(backend.Calls().size(), expectedCalls);
        for (std::size_t i = 0; i < expectedCalls; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(backend.Calls()[i].kind, kSequence[i].kind);
            EXPECT_EQ(backend.Calls()[i].bytes, kSequence[i].bytes);
            // The index starts at 0 and calls at 1: with failingCall 2, the entry at index 1 is
            // the failed one.
            EXPECT_EQ(backend.Calls()[i].succeeded, static_cast<int>(i) + 1 != c.failingCall);
        }
        // The calls that succeed after the failing one must leave its code standing.
        EXPECT_EQ(files::LastError(),
                  c.failingCall == 0 ? files::error::kSuccess : files::error::kDiskFull);
        if (c.contents == nullptr) {
            EXPECT_FALSE(std::filesystem::exists("results.txt"));
        } else {
            EXPECT_EQ(ReadWholeFile("results.txt"), c.contents);
            // Nothing still holds the file, not even after a failed close.
            EXPECT_EQ(CreateError("results.txt"), files::error::kSuccess);
        }
    }
}

// As the real backends do for a file that stops taking bytes: the call fails,
// says how much went, and gives no code of the system's.
TEST(ScriptedFileBackendTest, AShortWriteHandsOverHalfAndFailsWithoutACode) {
    ScratchDirectory scratch;
    // The create is call 1, so the short write is the first write.
    ScriptedFileBackend backend(ScriptedFileBackend::ShortWrite{2});
    files::ScopedBackend scope(backend);
    const files::Handle file = files::CreateForWriting("results.txt");
    ASSERT_NE(file, files::kInvalidHandleValue);
    std::uint32_t written = 0;
    // A stale code, put there to show that the short write clears it.
    files::SetLastError(files::error::kDiskFull);
    EXPECT_FALSE(files::Write(file, "abcd", 4, written));
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(files::LastError(), files::error::kSuccess);
    EXPECT_TRUE(WriteText(file, "ef"));
    EXPECT_TRUE(files::Close(file));

    EXPECT_EQ(ReadWholeFile("results.txt"), "abef");
    ASSERT_EQ(backend.Calls().size(), 4u);
    EXPECT_FALSE(backend.Calls()[1].succeeded);
    // The record keeps the 4 bytes asked for, not the 2 that were taken.
    EXPECT_EQ(backend.Calls()[1].bytes, 4u);
    EXPECT_TRUE(backend.Calls()[2].succeeded);
}

}  // namespace
