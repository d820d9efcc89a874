#include "platform/files/file_services.h"

#include "platform/files/file_calls.h"
#include "support/scratch_directory.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileServicesTest : public ::testing::Test {
protected:
    ScratchDirectory scratch;
};

// The exit status of `body` run in a forked child, -1 when it did not exit.
// The child must not use test assertions; it reports through its status.
files::ErrorCode ExitStatusInChild(const std::function<files::ErrorCode()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(static_cast<int>(body()));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return files::ErrorCode(-1);
    return static_cast<files::ErrorCode>(WEXITSTATUS(status));
}

std::ptrdiff_t OpenDescriptorCount() {
    const std::filesystem::directory_iterator descriptors("/proc/self/fd");
    return std::distance(begin(descriptors), end(descriptors));
}

constexpr files::ErrorCode kCannotDropRoot = 254;
// Refusals that rest on permission bits are tried without root.
files::ErrorCode ExitStatusUnprivileged(const std::function<files::ErrorCode()>& body) {
    return ExitStatusInChild([&] {
        if (!DropRootForNobody()) return kCannotDropRoot;
        return body();
    });
}

TEST_F(FileServicesTest, ASecondWriterIsRefusedUntilTheFirstLetsGo) {
    const struct {
        const char* where;
        std::function<files::ErrorCode()> secondCreate;
    } writers[] = {
        {"this process", [] { return CreateError("results.txt"); }},
        {"another process",
         [] { return ExitStatusInChild([] { return CreateError("results.txt"); }); }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.where);
        const files::Handle first = files::CreateForWriting("results.txt");
        ASSERT_NE(first, files::kInvalidHandleValue);
        ASSERT_TRUE(WriteText(first, "first writer"));

        const auto openDescriptors = OpenDescriptorCount();
        EXPECT_EQ(writer.secondCreate(), files::error::kSharingViolation);
        EXPECT_EQ(OpenDescriptorCount(), openDescriptors);
        // Read through an open of its own: readers are let in meanwhile.
        EXPECT_EQ(ReadWholeFile("results.txt"), "first writer");

        ASSERT_TRUE(files::Close(first));
        EXPECT_EQ(CreateError("results.txt"), files::error::kSuccess);
        EXPECT_EQ(ReadWholeFile("results.txt"), "");
    }
}

TEST_F(FileServicesTest, RefusedCreatesGiveWindowsCodesAndLeaveWhatIsThere) {
    ASSERT_EQ(chmod(".", 0755), 0);  // so that the unprivileged child reaches the files
    PutContents("writable.txt", "old");
    ASSERT_EQ(chmod("writable.txt", 0666), 0);
    PutContents("read-only.txt", "old");
    ASSERT_EQ(chmod("read-only.txt", 0444), 0);
    ASSERT_TRUE(std::filesystem::create_directory("results.txt"));
    PutContents("plain-file", "");
    const std::string tooLongName(300, 'n');

    const struct {
        const char* fileName;
        files::ErrorCode error;
    } cases[] = {
        // Shows that the child can reach the directory, so the refusals below are the file's own.
        {"writable.txt", files::error::kSuccess},
        {"read-only.txt", files::error::kAccessDenied},
        {"results.txt", files::error::kAccessDenied},
        {"missing/results.txt", files::error::kPathNotFound},
        {"plain-file/results.txt", files::error::kPathNotFound},
        {tooLongName.c_str(), files::error::kFilenameTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const files::ErrorCode status = ExitStatusUnprivileged([&] { return CreateError(c.fileName); });
        if (status == kCannotDropRoot) GTEST_SKIP() << "cannot give up root here";
        EXPECT_EQ(status, c.error);
    }
    EXPECT_EQ(ReadWholeFile("read-only.txt"), "old");
    EXPECT_TRUE(std::filesystem::is_directory("results.txt"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(FileServicesTest, AFullDeviceRefusesTheWriteAsDiskFull) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full";
    const files::Handle device = files::CreateForWriting("/dev/full");
    ASSERT_NE(device, files::kInvalidHandleValue) << files::LastError();
    std::uint32_t written = 99;
    EXPECT_FALSE(files::Write(device, "1\t1\t0\r\n", 7, written));
    EXPECT_EQ(files::LastError(), files::error::kDiskFull);
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(files::Close(device));
}

TEST_F(FileServicesTest, ANamedPipeNobodyReadsIsRefusedAtOnce) {
    // Opening it for writing would otherwise wait for a reader, with the window frozen.
    ASSERT_EQ(mkfifo("results.txt", 0666), 0);
    EXPECT_EQ(files::CreateForWriting("results.txt"), files::kInvalidHandleValue);
    EXPECT_EQ(files::LastError(), files::error::kGenFailure);
}

// The command line's create: a reader that comes later is waited for, as a
// shell's redirection waits, and a pipe keeps what it took when cut back.
TEST_F(FileServicesTest, ANamedPipeIsStreamedToAReaderThatComesLater) {
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    std::string received;
    std::thread reader([&received] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        received = ReadWholeFile("pipe");
    });
    const files::Handle pipe = files::CreateForStreaming("pipe");
    EXPECT_NE(pipe, files::kInvalidHandleValue) << files::LastError();
    EXPECT_TRUE(WriteText(pipe, "1\t1\t0\r\n"));
    EXPECT_TRUE(files::CutBack(pipe, 0));
    EXPECT_TRUE(files::Close(pipe));
    reader.join();
    EXPECT_EQ(received, "1\t1\t0\r\n");
}

TEST_F(FileServicesTest, AHandleThatNamesNoOpenFileIsInvalid) {
    const files::Handle closed = files::CreateForWriting("results.txt");
    ASSERT_NE(closed, files::kInvalidHandleValue);
    ASSERT_TRUE(files::Close(closed));

    for (const files::Handle handle : {files::kInvalidHandleValue, files::Handle{nullptr}, closed}) {
        files::SetLastError(files::error::kSuccess);
        EXPECT_FALSE(WriteText(handle, "x"));
        EXPECT_EQ(files::LastError(), files::error::kInvalidHandle);
        files::SetLastError(files::error::kSuccess);
        EXPECT_FALSE(files::Close(handle));
        EXPECT_EQ(files::LastError(), files::error::kInvalidHandle);
    }
}

}  // namespace
