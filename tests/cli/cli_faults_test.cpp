// Files that cannot be made whole: each failing file call in turn, short
// writes, and the faults of a real file system, each with exit status 1, its
// message, and the lines written before the fault kept.

#include "cli_test_support.h"
#include "support/address_space_limit.h"
#include "support/reference_results.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include "support/unprivileged.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

constexpr std::int64_t kLimit = 100000;  // some thirty blocks of lines

// The system's words for a failure: strerror's, spelled out, on POSIX;
// FormatMessage's for the code on Windows.
std::string SystemWords([[maybe_unused]] const char* posix,
                        [[maybe_unused]] files::ErrorCode windowsCode) {
#if defined(_WIN32)
    return files::SystemErrorText(windowsCode);
#else
    return posix;
#endif
}

// A file that takes fewer bytes than asked without a reason is taken for full.
std::string DiskFullWords() {
    return SystemWords("No space left on device", files::error::kDiskFull);
}

const std::string& AllLines() {
    static const std::string lines = ExpectedResultsFile(kLimit);
    return lines;
}

class CliFaultTest : public ::testing::Test {
protected:
    // The file holds whole lines from the first on, and fewer than all.
    static void ExpectIncompleteButWholeLines(const std::string& written) {
        EXPECT_LT(written.size(), AllLines().size());
        EXPECT_EQ(written, AllLines().substr(0, written.size()));
        EXPECT_TRUE(written.empty() || written.ends_with("\r\n"));
    }

    ScratchDirectory scratch;
};

TEST_F(CliFaultTest, EachFailingFileCallEndsWithItsMessageAndKeepsTheLinesBefore) {
    int callsOfACleanRun = 0;
    {
        ScriptedFileBackend recording;
        const files::ScopedBackend scope(recording);
        ASSERT_EQ(RunCliWith({std::to_string(kLimit)}).status, 0);
        callsOfACleanRun = static_cast<int>(recording.Calls().size());
    }
    ASSERT_GE(callsOfACleanRun, 5) << "create, several write-outs, close";
    for (int failingCall = 1; failingCall <= callsOfACleanRun; ++failingCall) {
        SCOPED_TRACE("failing call " + std::to_string(failingCall));
        std::filesystem::remove(kResultsFileName);
        ScriptedFileBackend backend(failingCall, files::error::kDiskFull);
        const files::ScopedBackend scope(backend);
        const CliOutcome outcome = RunCliWith({std::to_string(kLimit)});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.messages, "collatz-cli: results.txt: " + DiskFullWords() + "\n");
        const bool isClose = failingCall == callsOfACleanRun;
        if (failingCall == 1) {
            EXPECT_FALSE(std::filesystem::exists(kResultsFileName));
        } else if (isClose) {
            EXPECT_EQ(ReadWholeFile(kResultsFileName), AllLines());
        } else {
            ExpectIncompleteButWholeLines(ReadWholeFile(kResultsFileName));
        }
        // No write after the failed one: the file is cut back to its whole
        // lines and closed all the same.
        const int callsAfterwards = failingCall > 1 && !isClose ? 2 : 0;
        ASSERT_EQ(backend.Calls().size(), static_cast<std::size_t>(failingCall + callsAfterwards));
        if (callsAfterwards != 0) {
            EXPECT_EQ(backend.Calls()[failingCall].kind, ScriptedFileBackend::CallKind::CutBack);
        }
    }
}

// A file that takes half a block and then no more has lost the rest; the half
// line it took goes again.
TEST_F(CliFaultTest, AShortWriteIsAFailureAndIsCutBackToTheWholeLinesBefore) {
    for (const int shortWrite : {2, 4}) {  // the first write-out, and a later one
        SCOPED_TRACE("short write at call " + std::to_string(shortWrite));
        ScriptedFileBackend backend(ScriptedFileBackend::ShortWrite{shortWrite});
        const files::ScopedBackend scope(backend);
        const CliOutcome outcome = RunCliWith({std::to_string(kLimit)});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.messages, "collatz-cli: results.txt: " + DiskFullWords() + "\n");
        const std::string written = ReadWholeFile(kResultsFileName);
        ExpectIncompleteButWholeLines(written);
        std::size_t blocksBefore = 0;
        for (const auto& call : backend.Calls()) {
            if (call.kind == ScriptedFileBackend::CallKind::Write && call.succeeded)
                blocksBefore += call.bytes;
        }
        EXPECT_EQ(written.size(), blocksBefore) << "the blocks before the short one, none of it";
        EXPECT_EQ(backend.Calls().size(), static_cast<std::size_t>(shortWrite + 2))
            << "then the cut and the close";
    }
}

TEST_F(CliFaultTest, RealFaultsOfTheFileSystem) {
    std::filesystem::create_directory("a folder");
    EXPECT_EQ(RunCliWith({"-o", "a folder", "100"}).messages,
              "collatz-cli: a folder: " +
                  SystemWords("Is a directory", files::error::kAccessDenied) + "\n");
    EXPECT_EQ(RunCliWith({"-o", "no such folder/results.txt", "100"}).messages,
              "collatz-cli: no such folder/results.txt: " +
                  SystemWords("No such file or directory", files::error::kPathNotFound) + "\n");

    // The sharing rule: a second writer is refused and the file left alone.
    PutContents(kResultsFileName, "held");
    const files::Handle holder = files::CreateForWriting(kResultsFileName);
    ASSERT_NE(holder, files::kInvalidHandleValue);
    const CliOutcome refused = RunCliWith({"100"});
    files::Close(holder);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.messages, "collatz-cli: results.txt: another collatz-cli is writing this file\n");

#if !defined(_WIN32)
    const CliOutcome full = RunCliWith({"-o", "/dev/full", "100"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.messages, "collatz-cli: /dev/full: No space left on device\n");
#endif
}

#if !defined(_WIN32)
// Each in a child of its own: the limits and the user it changes stay there.
TEST_F(CliFaultTest, ALimitOnTheFilesSizeKeepsTheLinesBefore) {
    const auto runPastTheLimit = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        const CliOutcome outcome = RunCliWith({std::to_string(kLimit)});
        const std::string written = ReadWholeFile(kResultsFileName);
        const bool kept = written.size() <= 100000 && written.size() > 50000 &&
                          written == AllLines().substr(0, written.size());
        std::exit(outcome.status == 1 &&
                          outcome.messages == "collatz-cli: results.txt: File too large\n" && kept
                      ? 0
                      : 1);
    };
    EXPECT_EXIT(runPastTheLimit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(CliFaultTest, AReadOnlyFileIsRefusedAndKept) {
    PutContents(kResultsFileName, "old");
    chmod(kResultsFileName, 0444);
    chmod(".", 0777);
    const auto runAsNobody = [] {
        if (!DropRootForNobody()) std::exit(3);
        const CliOutcome outcome = RunCliWith({"100"});
        std::exit(outcome.status == 1 && outcome.messages == "collatz-cli: results.txt: Permission denied\n" &&
                          ReadWholeFile(kResultsFileName) == "old"
                      ? 0
                      : 1);
    };
    EXPECT_EXIT(runAsNobody(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(CliFaultTest, NoMemoryForTheTableTouchesNoFile) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer needs more address space than the lowered limit leaves";
#endif
    if (!kCanLimitAddressSpace)
        GTEST_SKIP() << "no cap on the address space here to run out against";
    const auto runLargestInOneGibibyte = [] {
        LimitAddressSpaceToOneGibibyte();
        const CliOutcome outcome = RunCliWith({"134217726"});
        std::exit(outcome.status == 1 && outcome.messages == "collatz-cli: Out of memory.\n" &&
                          !std::filesystem::exists(kResultsFileName)
                      ? 0
                      : 1);
    };
    EXPECT_EXIT(runLargestInOneGibibyte(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
