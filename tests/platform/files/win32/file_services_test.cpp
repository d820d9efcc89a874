#include "platform/files/file_services.h"

#include "platform/files/file_calls.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <windows.h>

namespace {

class FileServicesTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
};

TEST_F(FileServicesTest, ASecondWriterIsRefusedUntilTheFirstLetsGo) {
    const files::Handle first = files::CreateForWriting("results.txt");
    ASSERT_NE(first, files::kInvalidHandleValue) << files::LastError();
    ASSERT_TRUE(WriteText(first, "first writer"));

    EXPECT_EQ(CreateError("results.txt"), files::error::kSharingViolation);
    // Read through an open of its own: readers are let in meanwhile.
    EXPECT_EQ(ReadWholeFile("results.txt"), "first writer");

    ASSERT_TRUE(files::Close(first));
    EXPECT_EQ(CreateError("results.txt"), files::error::kSuccess);
    EXPECT_EQ(ReadWholeFile("results.txt"), "");
}

// Wine run by root writes through the read-only attribute, as root writes
// through a file's permission bits; a plain open for writing tells.
bool ReadOnlyAttributeHolds(const char* fileName) {
    const HANDLE file =
        ::CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    ::CloseHandle(file);
    return false;
}

TEST_F(FileServicesTest, AReadOnlyFileIsRefusedAndKeepsItsContents) {
    PutContents("results.txt", "old");
    ASSERT_TRUE(::SetFileAttributesA("results.txt", FILE_ATTRIBUTE_READONLY));
    if (!ReadOnlyAttributeHolds("results.txt")) {
        GTEST_SKIP()
            << "this system lets a writer through the read-only attribute (Wine run by root)";
    }
    EXPECT_EQ(CreateError("results.txt"), files::error::kAccessDenied);
    EXPECT_EQ(ReadWholeFile("results.txt"), "old");
}

TEST_F(FileServicesTest, RefusedCreatesGiveTheSystemsCodesAndLeaveWhatIsThere) {
    ASSERT_TRUE(std::filesystem::create_directory("results.txt"));
    PutContents("plain-file", "");

    const struct {
        const char* fileName;
        files::ErrorCode error;
    } cases[] = {
        {"results.txt", files::error::kAccessDenied},
        {"missing\\results.txt", files::error::kPathNotFound},
        {"plain-file\\results.txt", files::error::kPathNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(CreateError(c.fileName), c.error);
    }
    EXPECT_TRUE(std::filesystem::is_directory("results.txt"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

// Windows hands a closed handle's value out again at once, so a stale handle
// may already name another object: only values that never name a file are tried.
TEST_F(FileServicesTest, AHandleThatNamesNoFileIsInvalid) {
    files::SetLastError(files::error::kSuccess);
    EXPECT_FALSE(WriteText(nullptr, "x"));
    EXPECT_EQ(files::LastError(), files::error::kInvalidHandle);
    files::SetLastError(files::error::kSuccess);
    EXPECT_FALSE(files::Close(nullptr));
    EXPECT_EQ(files::LastError(), files::error::kInvalidHandle);
    // To kernel32 this value also names the calling process, which takes no bytes.
    files::SetLastError(files::error::kSuccess);
    EXPECT_FALSE(WriteText(files::kInvalidHandleValue, "x"));
    EXPECT_EQ(files::LastError(), files::error::kInvalidHandle);
}

}  // namespace

// A pipe that does not wait succeeds with only what fits in its buffer, down
// to nothing: the bytes that did not fit are lost, and the write says so.
TEST(Win32ShortWriteTest, AFileThatStopsTakingBytesFailsTheWriteWithoutACode) {
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    ASSERT_TRUE(::CreatePipe(&reader, &writer, nullptr, 4096));
    DWORD mode = PIPE_NOWAIT;
    ASSERT_TRUE(::SetNamedPipeHandleState(writer, &mode, nullptr, nullptr));

    const std::string block(1 << 20, 'x');
    files::SetLastError(files::error::kAccessDenied);
    std::uint32_t written = 0;
    EXPECT_FALSE(
        files::Write(writer, block.data(), static_cast<std::uint32_t>(block.size()), written));
    EXPECT_LT(written, block.size());
    EXPECT_EQ(files::LastError(), files::error::kSuccess);

    ::CloseHandle(writer);
    ::CloseHandle(reader);
}
