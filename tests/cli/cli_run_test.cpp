/*
 * Runs the command line inside the test process and checks the exit status, messages and file
 * bytes it leaves. Most tests go through RunCliWith; the two about how a number is read or which
 * run is chosen call the readers directly, so that huge limits need not be computed. Expected
 * bytes come from the window's own writer, from reference results or from published record tables.
 * Runs within one test share its directory, so loops that reuse a file name remove the old file
 * wherever it could pass for a new one. The stop request and the runaway bounds reach the run from
 * outside its arguments, so they are set before it starts.
 */
#include "cli/path_run.h"
#include "cli/range_request.h"
#include "cli_test_support.h"
#include "command_line/search_request.h"
#include "compute/runaway_guard.h"
#include "support/reference_results.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class CliRunTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this member lives for one test
    // only; the runs inside one test's loops share it.
    ScratchDirectory scratch;
};

TEST_F(CliRunTest, WritesTheWindowsBytesForEachLimit) {
    for (const std::int64_t limit : {1, 2, 7, 15, 16, 1000000}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        // Writes the reference by calling the number stream directly, so an error in parsing or in
        // choosing the run cannot affect both files alike.
        WriteTheWindowsWay(limit, "window.txt");
        const CliOutcome outcome = RunCliWith({std::to_string(limit)});
        EXPECT_EQ(outcome.status, 0);
        // RunCliWith asks for no progress line, so a run that succeeds has nothing to say.
        EXPECT_EQ(outcome.messages, "");
        EXPECT_EQ(ReadWholeFile(kResultsFileName), ReadWholeFile("window.txt"));
    }
}

TEST_F(CliRunTest, OutputOptionNamesTheFile) {
    for (const char* option : {"-o", "--output"}) {
        // Both spellings write the same name; without this the second pass could succeed on the
        // file the first one left.
        std::filesystem::remove("elsewhere.txt");
        EXPECT_EQ(RunCliWith({option, "elsewhere.txt", "100"}).status, 0);
        EXPECT_EQ(ReadWholeFile("elsewhere.txt"), ExpectedResultsFile(100)) << option;
        EXPECT_FALSE(std::filesystem::exists(kResultsFileName));
    }
}

// Records of the sequences A006877 (steps, A006577) and A006884 (peaks,
// A006885) among the numbers up to 10,000: an account of the trajectories
// that owes nothing to this program's own reckoning.
TEST_F(CliRunTest, TheRecordsUpToTenThousandAreTheKnownOnes) {
    // Fatal on failure, since everything below reads the file this run writes.
    ASSERT_EQ(RunCliWith({"10000"}).status, 0);
    // Extraction with >> skips any white space, so the carriage return before each newline needs
    // no handling.
    std::istringstream lines(ReadWholeFile(kResultsFileName));
    std::vector<std::pair<long long, long long>> stepRecords, peakRecords;
    // The starting values lie just below what 1 yields, 0 steps and a peak of 1, so that 1 passes
    // the strict comparisons and opens both record lists.
    long long number, peak, steps, mostSteps = -1, highestPeak = 0, count = 0;
    // Stops at the first triple that does not parse as well as at the end, so the count is checked
    // afterwards to tell a full file from a damaged one.
    while (lines >> number >> peak >> steps) {
        ++count;
        // The assignment inside the call raises the mark and passes the new value on. Being
        // strict, the comparison leaves a tie with the smaller number: 3 peaks at 16, 5 and 6
        // reach 16 again and add nothing, and 7 is next with 52.
        if (steps > mostSteps) stepRecords.emplace_back(number, mostSteps = steps);
        if (peak > highestPeak) peakRecords.emplace_back(number, highestPeak = peak);
    }
    EXPECT_EQ(count, 10000);
    const std::vector<std::pair<long long, long long>> knownStepRecords = {
        {1, 0},      {2, 1},      {3, 7},      {6, 8},      {7, 16},    {9, 19},    {18, 20},
        {25, 23},    {27, 111},   {54, 112},   {73, 115},   {97, 118},  {129, 121}, {171, 124},
        {231, 127},  {313, 130},  {327, 143},  {649, 144},  {703, 170}, {871, 178}, {1161, 181},
        {2223, 182}, {2463, 208}, {2919, 216}, {3711, 237}, {6171, 261}};
    const std::vector<std::pair<long long, long long>> knownPeakRecords = {
        {1, 1},          {2, 2},          {3, 16},         {7, 52},         {15, 160},
        {27, 9232},      {255, 13120},    {447, 39364},    {639, 41524},    {703, 250504},
        {1819, 1276936}, {4255, 6810136}, {4591, 8153620}, {9663, 27114424}};
    EXPECT_EQ(stepRecords, knownStepRecords);
    EXPECT_EQ(peakRecords, knownPeakRecords);
}

TEST_F(CliRunTest, RefusedLimitsAndOptionsTouchNoFile) {
    const std::string kUsage =
        "usage: collatz-cli [--output FILE] [--quiet] [--from A] LIMIT\n"
        "       collatz-cli --records [--resume | --force] [--threads N] [--device DEVICE] [--from A --known FILE] "
        "[--kinds LIST] [--output FILE] LIMIT\n"
        "       collatz-cli --path [--output FILE] [--quiet] N\n"
        "       collatz-cli --devices\n"
        "Try 'collatz-cli --help' for more.\n";
    // A command line that is malformed gets the usage text after its refusal; one that parses but
    // whose numbers are refused gets the single line alone. The second case sets 2^128 - 1 against
    // a limit one lower, so the comparison must hold at the very top of the 128-bit range.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string messages;
    } cases[] = {
        {{"--from", "101", "100"},
         2,
         "collatz-cli: --from 101: the first number must not pass the limit, 100\n"},
        {{"--from", "340282366920938463463374607431768211455", "340282366920938463463374607431768211454"},
         2,
         "collatz-cli: --from 340282366920938463463374607431768211455: the first number must not "
         "pass the limit, 340282366920938463463374607431768211454\n"},
        {{"--from", "5", "340282366920938463463374607431768211456"},
         2,
         "collatz-cli: LIMIT 340282366920938463463374607431768211456: must be at most 2^128 - 1\n"},
        {{"--path", "--from", "2", "5"}, 2, "collatz-cli: --from excludes --path\n" + kUsage},
        {{"--path", "--records", "5"}, 2, "collatz-cli: --records excludes --path\n" + kUsage},
        {{"--from", "100"}, 2, "collatz-cli: LIMIT is required\n" + kUsage},
        {{}, 2, "collatz-cli: LIMIT is required\n" + kUsage},
        {{"--no-such-option", "100"}, 2,
         "collatz-cli: The following argument was not expected: --no-such-option\n" + kUsage},
        {{"100", "200"}, 2, "collatz-cli: The following argument was not expected: 200\n" + kUsage},
        {{"-o"}, 2, "collatz-cli: --output: 1 required TEXT missing\n" + kUsage},
        {{"-o", "", "100"},
         2,
         "collatz-cli: --output: an empty name names no file (- is the standard output)\n" + kUsage},
    };
    // A bystander that no case names: its contents show that a refused run leaves existing files
    // alone.
    PutContents("other.txt", "kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CliOutcome outcome = RunCliWith(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.messages, c.messages);
        EXPECT_FALSE(std::filesystem::exists(kResultsFileName));
        EXPECT_EQ(ReadWholeFile("other.txt"), "kept");
    }
}

// The number a text names, or the words refusing it, in each mode that
// reads one: a range's limit and first number, a search's, a path's start.
enum class Mode { kLimit, kFrom, kRecords, kRecordsFrom, kPath };

// 2^128 - 1, the largest limit a range or a search takes. Used as the limit when the first number
// is under test, it keeps any acceptable first number from being refused for passing the limit.
constexpr char kLargest[] = "340282366920938463463374607431768211455";

// Gives back the number in decimal or the refusal without the program's name, so that all modes
// can be compared with one expectation. Ranges and searches are only read, never run; a path has
// to be run, and its number is taken from the file it writes.
std::string Read(Mode mode, const std::string& text) {
    // Generic because the two readers return different variants. The empty string marks a result
    // that is neither a number nor a refusal, and it matches no expectation in the tests.
    const auto told = [](const auto& read) -> std::string {
        if (const auto* refusal = std::get_if<std::string>(&read)) return *refusal;
        return "";
    };
    if (mode == Mode::kLimit || mode == Mode::kFrom) {
        CliOptions options;
        options.limitText = mode == Mode::kLimit ? text : kLargest;
        options.fromGiven = mode == Mode::kFrom;
        options.fromText = text;
        const auto read = ReadRangeRequest(options);
        if (const auto* range = std::get_if<RangeRequest>(&read))
            return DecimalText(mode == Mode::kLimit ? range->last : range->first);
        // A small limit such as 42 comes back as the window's run, a large one such as
        // 100000000000 as a range; both must name the number that was typed.
        if (const auto* window = std::get_if<WindowRun>(&read)) return std::to_string(window->limit);
        return told(read);
    }
    if (mode == Mode::kRecords || mode == Mode::kRecordsFrom) {
        const bool from = mode == Mode::kRecordsFrom;
        // A search from a first number is given a file of known records with it, so known.txt has
        // to exist before this mode is read. The output is -, the standard output.
        const auto read = ReadSearchRequest({from ? kLargest : text, "-", false,
                                             from ? std::optional(text) : std::nullopt,
                                             from ? std::optional<std::string>("known.txt")
                                                  : std::nullopt,
                                             {}});
        if (const auto* request = std::get_if<SearchRequest>(&read))
            return DecimalText(from ? *request->from : request->limit);
        return told(read);
    }
    CliOptions options;
    options.path = true;
    options.limitText = text;
    options.output = "path.txt";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages(std::tmpfile(), std::fclose);
    if (RunPath(options, messages.get(), false) == 0) {
        const std::string path = ReadWholeFile("path.txt");
        // The first line of a path is the number it starts from.
        return path.substr(0, path.find("\r\n"));
    }
    // The buffer is only an upper bound; it shrinks to the bytes fread reports.
    std::string said(256, '\0');
    std::rewind(messages.get());
    said.resize(std::fread(said.data(), 1, said.size(), messages.get()));
    // Keeps the first line, dropping any usage text after it, and cuts the program's name, which
    // the readers' refusals in the other modes do not carry.
    return said.substr(0, said.find('\n')).substr(std::string("collatz-cli: ").size());
}

// Every mode reads a number alike: hexadecimal is a magnitude of any length
// (where the window's limit box wraps it into a signed 64-bit value), and a
// refusal names the text and why; only a path goes past 2^128 - 1.
TEST_F(CliRunTest, EveryModeReadsANumberAlike) {
    constexpr char kNotANumber[] = "not a number: decimal digits, or hexadecimal ones behind $, 0x or x";
    const struct {
        const char* text;
        // The number it names where it is taken; the refusal's why elsewhere.
        const char* number;
        // Set together with a number only for 2^128, the one row on which the modes disagree. Each
        // row needs at least one of the two, or a null pointer would be joined to the expected
        // text.
        const char* why;
    } cases[] = {
        {"0xFFFFFFFFFFFFFFFF", "18446744073709551615", nullptr},
        {"$FFFFFFFFFFFFFFFF", "18446744073709551615", nullptr},
        {"0x8000000000000000", "9223372036854775808", nullptr},
        {"0x0FFFFFFFFFFFFFFFF", "18446744073709551615", nullptr},
        {"x000000000000000000000000000000000000000000001b", "27", nullptr},
        {"0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", kLargest, nullptr},
        {"  42", "42", nullptr},
        {"100000000000", "100000000000", nullptr},
        {"0x100000000000000000000000000000000", "340282366920938463463374607431768211456",
         "must be at most 2^128 - 1"},
        {"0", nullptr, "must be at least 1"},
        {"-0", nullptr, "must be at least 1"},
        {"-5", nullptr, "must be at least 1"},
        {"-0x5", nullptr, "must be at least 1"},
        {"-340282366920938463463374607431768211455", nullptr, "must be at least 1"},
        {"12a", nullptr, kNotANumber},
        {"100 ", nullptr, kNotANumber},
        {"0x", nullptr, kNotANumber},
    };
    const struct {
        Mode mode;
        const char* place;
        // True where numbers past 2^128 - 1 are taken.
        bool anySize;
    } modes[] = {{Mode::kLimit, "LIMIT", false},
                 {Mode::kFrom, "--from", false},
                 {Mode::kRecords, "LIMIT", false},
                 {Mode::kRecordsFrom, "--from", false},
                 {Mode::kPath, "--path", true}};
    PutContents("known.txt", "");
    for (const auto& c : cases) {
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(c.text) + " as " + m.place);
            // For 0x1 followed by 32 zeros both number and why are set, so anySize decides: the
            // path expects 340282366920938463463374607431768211456, while the limit expects the
            // refusal ending in "must be at most 2^128 - 1".
            const bool taken = c.number != nullptr && (c.why == nullptr || m.anySize);
            EXPECT_EQ(Read(m.mode, c.text),
                      taken ? c.number : std::string(m.place) + " " + c.text + ": " + c.why);
        }
    }
    // Kept out of the table because an empty text is shown as '' in its refusal, where the other
    // texts stand unquoted.
    EXPECT_EQ(Read(Mode::kLimit, ""), std::string("LIMIT '': ") + kNotANumber);
}

// Past the window's cap a limit is a range from 1; within it, the window's run.
TEST_F(CliRunTest, ALimitWithinTheWindowsCapIsTheWindowsRun) {
    // The last two are the same number, 2^27 - 2, in hexadecimal and in decimal: the cap itself,
    // which still belongs to the window's run.
    for (const char* limit : {"1", "0x7FFFFFE", "134217726"}) {
        CliOptions options;
        options.limitText = limit;
        EXPECT_TRUE(std::holds_alternative<WindowRun>(ReadRangeRequest(options))) << limit;
    }
    CliOptions pastTheCap;
    // One past the cap, the smallest limit that becomes a range.
    pastTheCap.limitText = "134217727";
    EXPECT_TRUE(std::holds_alternative<RangeRequest>(ReadRangeRequest(pastTheCap)));
}

TEST_F(CliRunTest, HexadecimalAndSpacedLimitsReadAsTheWindowReadsThem) {
    // All name 100: hexadecimal 64 is 6 * 16 + 4, and the leading zero of 0100 does not make it
    // octal, which would give 64.
    for (const char* limit : {"$64", "0x64", "x64", "+100", "   100", "0100"}) {
        std::filesystem::remove(kResultsFileName);
        EXPECT_EQ(RunCliWith({limit}).status, 0) << limit;
        EXPECT_EQ(ReadWholeFile(kResultsFileName), ExpectedResultsFile(100)) << limit;
    }
}

// Ranges that start past 1, from the table of small numbers and past it, as
// lines of the window's run; and one that starts at 1, the window's own run.
TEST_F(CliRunTest, RangesWriteTheLinesOfTheWindowsRun) {
    WriteTheWindowsWay(100000, "window.txt");
    const std::string window = ReadWholeFile("window.txt");
    // The offset at which a number's line begins, found by passing number - 1 newlines. Number 1
    // gives 0; number 2 gives 7, past "1 1 0" and its two-byte line end. One past the last number
    // gives the end of the file, which lets ranges up to 100000 be cut like the others.
    const auto lineStart = [&window](std::int64_t number) {
        std::size_t at = 0;
        for (std::int64_t i = 1; i < number; ++i) at = window.find('\n', at) + 1;
        return at;
    };
    const struct {
        std::int64_t first, last;
    } ranges[] = {{2, 100000}, {99999, 100000}, {65536, 65536}, {1, 1000}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(std::to_string(range.first) + ".." + std::to_string(range.last));
        const CliOutcome outcome =
            RunCliWith({"--from", std::to_string(range.first), std::to_string(range.last)});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.messages, "");
        const std::size_t start = lineStart(range.first);
        // The expected text runs from the first number's line up to the line after the last one's;
        // for 65536 alone that is a single line.
        EXPECT_EQ(ReadWholeFile(kResultsFileName),
                  window.substr(start, lineStart(range.last + 1) - start));
    }
}

// The runaway guard, with bounds a test can trip (5 steps): the numbers
// below the range's table (8192 for this range) come from the table, so the
// first trajectory followed, that of 8192, trips it. The run ends with a
// message naming that number and status 1, the file on the whole lines
// computed before it.
TEST_F(CliRunTest, ARunawayEndsTheRunNamingTheNumberAndKeepsWholeLines) {
    // Has to be in place before the run starts and stay alive until it ends.
    const ScopedRunawayAllowance tight(5, 0, 1024, 0);
    const CliOutcome outcome = RunCliWith({"--from", "2", "20000"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.messages,
              "collatz-cli: The trajectory of 8192 neither fell below its start nor reached 1 "
              "within the runaway bounds; if the number is right, it would be news\n");
    const std::string written = ReadWholeFile(kResultsFileName);
    const std::string expected = ExpectedResultsFile(8191);
    // The reference begins at 1 and the range at 2, so the first line is skipped.
    const std::size_t fromTwo = expected.find('\n') + 1;
    // An empty file would satisfy the prefix comparison below without showing anything.
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written.ends_with("\r\n"));
    // Compares only as many bytes as were written, since the test does not fix how many lines
    // reach the file before the stop. A line for 8192 or beyond would still fail, as the reference
    // ends at 8191.
    EXPECT_EQ(written, expected.substr(fromTwo, written.size()));
}

// A stop asked for before the run has published anything: nothing is
// written, the file is whole (empty) and closed, and the status says which
// signal asked.
TEST_F(CliRunTest, AStopRequestEndsWithTheSignalsStatusAndSaysHowFar) {
    const std::vector<std::string> windowRun = {"1000000"};
    // 1000999999 - 1000000000 + 1 is 1000000 numbers, as many as the window's run has, so one
    // message fits both.
    const std::vector<std::string> range = {"--from", "1000000000", "1000999999"};
    for (const auto& arguments : {windowRun, range}) {
        for (const int signal : {kInterruptSignal, kTerminateSignal}) {
            // The request outlives a run, so an earlier one is cleared before a new signal is
            // asked for.
            ClearStopRequest();
            ASSERT_TRUE(RequestStop(signal));
            const CliOutcome outcome = RunCliWith(arguments);
            // Cleared before the checks, so that no later run in this process finds itself already
            // stopped.
            ClearStopRequest();
            // The shell's convention for a process ended by a signal: signal 2, for example, gives
            // 130.
            EXPECT_EQ(outcome.status, 128 + signal);
            EXPECT_EQ(outcome.messages, "collatz-cli: stopped after 0 of 1000000 numbers\n");
            EXPECT_EQ(ReadWholeFile(kResultsFileName), "");
        }
    }
}

}  // namespace
