#include "platform/files/file_calls.h"
#include "platform/files/file_services.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

// What the operating system's own file services do alike on every platform;
// each platform's refusals and codes are tested in its own folder.
namespace {

class SystemBackendTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
};

TEST_F(SystemBackendTest, WritesReachTheFileInOrderAndAreCounted) {
    std::string block(100000, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);

    const files::Handle file = files::CreateForWriting("results.txt");
    ASSERT_NE(file, files::kInvalidHandleValue) << files::LastError();
    std::uint32_t written = 0;
    ASSERT_TRUE(files::Write(file, "3\t16\t7\r\n", 8, written));
    EXPECT_EQ(written, 8u);
    ASSERT_TRUE(
        files::Write(file, block.data(), static_cast<std::uint32_t>(block.size()), written));
    EXPECT_EQ(written, block.size());
    EXPECT_TRUE(files::Close(file));

    EXPECT_EQ(ReadWholeFile("results.txt"), "3\t16\t7\r\n" + block);
}

TEST_F(SystemBackendTest, CreateEmptiesAnExistingFileAtOnce) {
    PutContents("results.txt", std::string(1000, 'x'));
    const files::Handle file = files::CreateForWriting("results.txt");
    ASSERT_NE(file, files::kInvalidHandleValue) << files::LastError();
    EXPECT_EQ(std::filesystem::file_size("results.txt"), 0u);
    EXPECT_TRUE(WriteText(file, "new"));
    EXPECT_TRUE(files::Close(file));
    EXPECT_EQ(ReadWholeFile("results.txt"), "new");
}

// What a failed write left of a block is cut off, and the next write follows on.
TEST_F(SystemBackendTest, CutBackShortensTheFileAndTheNextWriteFollowsOn) {
    const files::Handle file = files::CreateForStreaming("results.txt");
    ASSERT_NE(file, files::kInvalidHandleValue) << files::LastError();
    ASSERT_TRUE(WriteText(file, "1\t1\t0\r\n2\t2"));
    EXPECT_TRUE(files::CutBack(file, 7));
    EXPECT_EQ(ReadWholeFile("results.txt"), "1\t1\t0\r\n");
    EXPECT_TRUE(WriteText(file, "2\t2\t1\r\n"));
    EXPECT_TRUE(files::Close(file));
    EXPECT_EQ(ReadWholeFile("results.txt"), "1\t1\t0\r\n2\t2\t1\r\n");
}

// Each handle on the standard output is one's own: closing it leaves the
// standard output open for the next.
TEST_F(SystemBackendTest, HandlesOnTheStandardOutputCloseWithoutClosingIt) {
    for (int round = 0; round < 2; ++round) {
        const files::Handle output = files::OpenStandardOutput();
        ASSERT_NE(output, files::kInvalidHandleValue) << files::LastError();
        EXPECT_TRUE(WriteText(output, ""));
        EXPECT_TRUE(files::Close(output));
    }
}

}  // namespace
