/*
 * Runs RunComputation against a host that records what it is shown, and compares the results file,
 * the table and the host's record with reference results. The fixture's Run() passes the same
 * table and text file to every run of a test, so what one run leaves behind meets the next. The
 * first tests cover limit texts, progress, repeated and nested runs and a table too large for
 * memory. The parameterised tests then fail one file call per run, and derive from the expected
 * file's bytes how far the run must have got.
 */
#include "windows/run/computation_run.h"

#include "platform/rtl/exceptions.h"
#include "recording_host.h"
#include "support/address_space_limit.h"
#include "support/reference_results.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kCaptionsOfARunInOrder = {"Calculating...", "3x+1"};
const std::vector<std::string> kProgressOfARun = {"started", "ended"};

// GoogleTest builds a fresh fixture for each test, so a test starts with its own table and file,
// while several runs inside one test share them. The scratch directory is declared first and
// therefore outlives the other two members.
class ComputationRunTest : public ::testing::Test {
protected:
    // Runs with the host's limit text and counts the before-step calls.
    long Run(RecordingHost& host) {
        long calls = 0;
        RunComputation(host, table, file, [&] { ++calls; });
        return calls;
    }

    ScratchDirectory scratch;
    TrajectoryTable table;
    TextFile file;
};

TEST_F(ComputationRunTest, TheInitialLimitWritesAHundredLinesWithEightHundredThreeSteps) {
    RecordingHost host("100");
    // The table has to cut trajectories short to reach this count: 27 alone takes 111 steps to get
    // to 1, and the steps column for 1 to 100 adds up to far more than 803.
    EXPECT_EQ(Run(host), 803);
    const std::string written = ReadWholeFile("results.txt");
    EXPECT_EQ(written, ExpectedResultsFile(100));
    EXPECT_TRUE(written.ends_with("\r\n100\t100\t25\r\n"));
    EXPECT_EQ(host.captions, kCaptionsOfARunInOrder);
    EXPECT_TRUE(host.messages.empty());
    // One entry more than the limit, so that a number is its own index.
    EXPECT_EQ(table.Length(), 101);
    EXPECT_FALSE(file.IsOpenForOutput());
}

TEST_F(ComputationRunTest, LimitTextsGiveTheirLinesOrTheirMessage) {
    const std::string valid = "Enter valid number";
    const std::string tooBig = "Too big number";
    constexpr std::int64_t kUnchanged = 7;  // the table's length before each run
    // An accepted limit resizes the table to limit + 1, which makes -1 the lowest one accepted: it
    // gives length 0 and no lines, and $FFFFFFFFFFFFFFFF is read as the same 64-bit value. A text
    // that parses but lies outside the range, such as -2 or -$64, gets the "too big" message. A
    // text that does not parse, or does not fit 64 bits, gets the "valid number" one.
    const struct {
        std::string text;
        std::int64_t lines;
        std::string message;
        std::int64_t tableLength;
    } cases[] = {
        {"+100", 100, "", 101},
        {"0100", 100, "", 101},
        {"   100", 100, "", 101},
        {"$64", 100, "", 101},
        {"0x64", 100, "", 101},
        {"0X64", 100, "", 101},
        {"x64", 100, "", 101},
        {"X64", 100, "", 101},
        {"0x000000000000000000001", 1, "", 2},
        {"-1", 0, "", 0},
        {"$FFFFFFFFFFFFFFFF", 0, "", 0},
        {"0", 0, "", 1},
        {"-0", 0, "", 1},
        {"+0", 0, "", 1},
        {"-$64", 0, tooBig, kUnchanged},
        {"-5", 0, tooBig, kUnchanged},
        {"-2", 0, tooBig, kUnchanged},
        {"134217727", 0, tooBig, kUnchanged},
        {"9223372036854775807", 0, tooBig, kUnchanged},
        {"-9223372036854775808", 0, tooBig, kUnchanged},
        {"100 ", 0, valid, kUnchanged},
        {"\t100", 0, valid, kUnchanged},
        {"", 0, valid, kUnchanged},
        {"   ", 0, valid, kUnchanged},
        {"1e3", 0, valid, kUnchanged},
        {"1.0", 0, valid, kUnchanged},
        {"1,000", 0, valid, kUnchanged},
        {"12a", 0, valid, kUnchanged},
        {"--1", 0, valid, kUnchanged},
        {"+-1", 0, valid, kUnchanged},
        {"$", 0, valid, kUnchanged},
        {"0x", 0, valid, kUnchanged},
        {"$-5", 0, valid, kUnchanged},
        {"00x5", 0, valid, kUnchanged},
        {"9223372036854775808", 0, valid, kUnchanged},
        {"-9223372036854775809", 0, valid, kUnchanged},
        {"$10000000000000000", 0, valid, kUnchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("limit text '" + c.text + "'");
        std::filesystem::remove("results.txt");
        // Drops what the previous case stored, then sets a length that no accepted limit in the
        // list produces, so an untouched table can be told from a resized one.
        table.Resize(0);
        table.Resize(kUnchanged);
        RecordingHost host(c.text);
        Run(host);
        EXPECT_EQ(ReadWholeFile("results.txt"), ExpectedResultsFile(c.lines));
        // A refused limit expects empty contents, so the file's existence is checked separately;
        // it was removed before the run.
        EXPECT_TRUE(std::filesystem::exists("results.txt"));
        EXPECT_EQ(host.messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
        EXPECT_EQ(host.captions, kCaptionsOfARunInOrder);
        EXPECT_EQ(host.progressReports, kProgressOfARun);
        EXPECT_EQ(host.progressAtEnd.done, c.lines);
        EXPECT_EQ(table.Length(), c.tableLength);
        EXPECT_FALSE(file.IsOpenForOutput());
    }
}

// What a host shows while the run works: every number counted once its line
// is written, up to the limit, read from the record at any step.
TEST_F(ComputationRunTest, TheHostCanFollowTheNumbersDoneUpToTheLimit) {
    RecordingHost host("100");
    std::vector<std::int64_t> doneBeforeSteps;
    bool limitKnownAtEveryStep = true;
    RunComputation(host, table, file, [&] {
        // The record is reachable only between RunStarted and RunEnded, which is why it is read
        // inside the callback. While 100 is being worked on, 99 numbers are done.
        doneBeforeSteps.push_back(host.Progress()->done);
        limitKnownAtEveryStep = limitKnownAtEveryStep && host.Progress()->limit == 100;
    });
    ASSERT_FALSE(doneBeforeSteps.empty());
    EXPECT_EQ(doneBeforeSteps.front(), 1);  // 1 takes no step
    EXPECT_EQ(doneBeforeSteps.back(), 99);
    EXPECT_TRUE(std::is_sorted(doneBeforeSteps.begin(), doneBeforeSteps.end()));
    EXPECT_TRUE(limitKnownAtEveryStep);
    EXPECT_EQ(host.progressReports, kProgressOfARun);
    // Read from the copy the host takes in RunEnded, since its pointer to the live record is
    // cleared there.
    EXPECT_EQ(host.progressAtEnd.Fraction(), 1.0);
    EXPECT_EQ(host.Progress(), nullptr);
}

TEST_F(ComputationRunTest, ARefusedLimitLeavesAnEmptyFileAndTheTableAsItWas) {
    RecordingHost first("20");
    Run(first);
    RecordingHost refused("134217727");
    Run(refused);
    // The first run's 20 lines are gone although the second was refused, so the file is emptied
    // even when no number is computed.
    EXPECT_EQ(ReadWholeFile("results.txt"), "");
    EXPECT_EQ(table.Length(), 21);
    EXPECT_EQ(table[20].Peak, 20);
    // Still the first run's entry: 20, 10, 5, 16, 8, 4, 2, 1 is seven steps with 20 as the peak.
    EXPECT_EQ(table[20].Steps, 7);
}

TEST_F(ComputationRunTest, ASecondRunWithASmallerLimitWritesWhatAFirstRunWould) {
    RecordingHost first("200");
    // Leaves 201 entries in the table and a longer file, neither of which may show in the second
    // result.
    Run(first);
    RecordingHost second("50");
    Run(second);
    EXPECT_EQ(ReadWholeFile("results.txt"), ExpectedResultsFile(50));
}

TEST_F(ComputationRunTest, ARunStartedDuringARunIsIgnored) {
    RecordingHost host("60");
    RecordingHost nested("5");
    long nestedCalls = 0;
    RunComputation(host, table, file, [&] {
        // The post-increment makes this true once, before the eleventh step. The nested run gets
        // the same table and file, so if it were not ignored it would disturb the outer run's
        // output.
        if (nestedCalls++ == 10) RunComputation(nested, table, file, [] {});
    });
    EXPECT_TRUE(nested.captions.empty());
    EXPECT_TRUE(nested.messages.empty());
    EXPECT_EQ(ReadWholeFile("results.txt"), ExpectedResultsFile(60));
}

TEST_F(ComputationRunTest, RunningOutOfMemoryForTheTableLeavesTheRunAsAnException) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the lowered limit leaves";
#endif
    if (!kCanLimitAddressSpace)
        GTEST_SKIP() << "no cap on the address space here to run out against";
    // Runs in the child process of EXPECT_EXIT, so neither the lowered limit nor the exit touches
    // the other tests. Exit code 0 means the exception came and the state was right, 2 that it
    // came but the state was wrong, 1 that the run returned normally.
    const auto runLargestInOneGibibyte = [this] {
        LimitAddressSpaceToOneGibibyte();
        RecordingHost small("10");
        Run(small);
        // The largest limit that passes the range check, one below the refused 134217727, so the
        // failure comes from the allocation.
        RecordingHost largest("134217726");
        try {
            Run(largest);
        } catch (const EOutOfMemory&) {
            // The small run's table must survive the failed resize: 11 entries, and six steps for
            // 10.
            const bool unchanged = table.Length() == 11 && table[10].Steps == 6;
            const bool idle = largest.captions == kCaptionsOfARunInOrder;
            const bool released = !file.IsOpenForOutput() && ReadWholeFile("results.txt").empty();
            std::exit(unchanged && idle && released ? 0 : 2);
        }
        std::exit(1);
    };
    EXPECT_EXIT(runLargestInOneGibibyte(), ::testing::ExitedWithCode(0), "");
}

// One injected failure per run, at every file call a run of this limit makes
// in turn: create, each 128-byte write-out, the write-out at close, the close.
class FileFaultTest : public ComputationRunTest, public ::testing::WithParamInterface<int> {};

constexpr std::int64_t kFaultLimit = 40;
const std::string kFaultFile = ExpectedResultsFile(kFaultLimit);
const int kFullBlocks = static_cast<int>(kFaultFile.size() / TextFile::kBufferSize);
// For limit 40 the file is 385 bytes, three blocks of 128 and one byte over, which gives 1 + 3 + 1
// + 1 = 6 calls. These constants depend on one another and are initialised in the order they are
// defined, so that order must stay.
const int kCallsOfACleanRun = 1 + kFullBlocks + 1 + 1;  // create, write-outs, last write-out, close

// The number whose line was being written when byte `offset` went into the buffer.
std::int64_t LineHoldingByte(std::size_t offset) {
    std::int64_t line = 1;
    for (std::size_t i = 0; i < offset; ++i) line += kFaultFile[i] == '\n';
    return line;
}

TEST_P(FileFaultTest, EachFailedCallEndsTheRunWithItsMessageAndTheNextRunIsClean) {
    static_assert(kFaultLimit > 0);
    // Without a partial block there would be nothing left to write at close, and the call count
    // above would be one too high.
    ASSERT_NE(kFaultFile.size() % TextFile::kBufferSize, 0u) << "a last partial block is needed";
    const int failingCall = GetParam();
    constexpr files::ErrorCode kCode = 112;
    {
        ScriptedFileBackend backend(failingCall, kCode);
        // The scripted backend is in force only within this block, so the follow-up run below uses
        // the normal one.
        const files::ScopedBackend scope(backend);
        RecordingHost host(std::to_string(kFaultLimit));
        try {
            Run(host);
            FAIL() << "the run ended in order";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), static_cast<int>(kCode));
            EXPECT_EQ(e.Message(), "I/O error 112");
        }
        EXPECT_FALSE(file.IsOpenForOutput());
        const std::string written = ReadWholeFile("results.txt");
        const std::size_t block = TextFile::kBufferSize;
        if (failingCall == 1) {
            EXPECT_FALSE(std::filesystem::exists("results.txt"));
            EXPECT_TRUE(host.captions.empty());
            EXPECT_EQ(table.Length(), 0);
        } else if (failingCall <= 1 + kFullBlocks) {
            // Call 1 is the create, so call 2 writes block 0. If call 3 fails, block 1 is lost and
            // the file keeps its first 128 bytes.
            const std::size_t failedBlock = static_cast<std::size_t>(failingCall - 2);
            EXPECT_EQ(written, kFaultFile.substr(0, failedBlock * block));
            // The write-out happens as the block's last byte goes in, when that line's number is
            // already in the table. For blocks 0, 1 and 2 these are the numbers 15, 28 and 40.
            const std::int64_t lastStored = LineHoldingByte((failedBlock + 1) * block - 1);
            EXPECT_EQ(table[lastStored].Steps, FullTrajectory(lastStored).Steps);
            // Block 2 ends within the line of 40, the last number, and the table has no entry 41
            // to look at.
            if (lastStored < kFaultLimit) {
                EXPECT_EQ(table[lastStored + 1].Peak, 0);
            }
            EXPECT_EQ(host.captions, kCaptionsOfARunInOrder);
        } else if (failingCall == kCallsOfACleanRun - 1) {
            EXPECT_EQ(written, kFaultFile.substr(0, kFullBlocks * block));
            EXPECT_EQ(host.captions, kCaptionsOfARunInOrder);
        } else {
            EXPECT_EQ(written, kFaultFile);
            EXPECT_EQ(host.captions, kCaptionsOfARunInOrder);
        }
        // When the create fails the run has not yet reported a start, so it reports no end either;
        // after any later failure both are reported.
        EXPECT_EQ(host.progressReports,
                  failingCall == 1 ? std::vector<std::string>{} : kProgressOfARun);
        // A failure that leaves the file open is followed by the run letting go of it.
        const bool leftOpen = failingCall > 1 && failingCall < kCallsOfACleanRun;
        // The flag adds 1 for the extra close: a failure at call 3 gives four calls in all, one at
        // call 6, the close itself, gives six.
        EXPECT_EQ(backend.Calls().size(), static_cast<std::size_t>(failingCall + leftOpen));
    }
    RecordingHost next(std::to_string(kFaultLimit));
    Run(next);
    EXPECT_EQ(ReadWholeFile("results.txt"), kFaultFile);
}

// Range leaves out its end, hence the + 1 to include the close.
INSTANTIATE_TEST_SUITE_P(EveryFileCall, FileFaultTest, ::testing::Range(1, kCallsOfACleanRun + 1));

}  // namespace
