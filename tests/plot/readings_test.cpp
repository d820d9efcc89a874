/*
 * Runs the readers of tables, records and paths on files written for each test, and checks both
 * what they collect and the exact message of each refusal. The expected numbers come from a plain
 * computation of the trajectories, from strtod or from literals. The fitting of a log axis to a
 * range of n is checked here too, without a file.
 */
#include "plot/axis_ranges.h"
#include "plot/path_reading.h"
#include "plot/plot_errors.h"
#include "plot/records_reading.h"
#include "plot/table_reading.h"
#include "plot_test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

#include <string>
#include <vector>

namespace {

// Returns the message of the refusal that reading the file ends in. The reader is built inside the
// try, so a refusal counts whether it comes from opening or from reading. Other exception types
// pass through and fail the test.
std::string RefusalOf(const std::string& path, void (*read)(LineReader&)) {
    try {
        LineReader reader(path);
        read(reader);
    } catch (const EInputRefused& refusal) {
        return refusal.Message();
    }
    ADD_FAILURE() << path << " was read without a refusal";
    return "";
}

// base^exponent in decimal: peaks past what 64 or 128 bits hold.
std::string Power(unsigned base, int exponent) {
    // Long multiplication by base, one decimal digit at a time. For 7^2 the digit 7 becomes 49: 9
    // stays, the carry 4 is appended, and the digits read backwards give "49".
    std::vector<unsigned> digits{1};  // from the lowest
    for (int i = 0; i < exponent; ++i) {
        unsigned carry = 0;
        for (unsigned& digit : digits) {
            carry += digit * base;
            digit = carry % 10;
            carry /= 10;
        }
        // The carry left after the highest digit can have several digits itself when base is above
        // 10, hence a loop.
        for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
    }
    std::string text;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) text += static_cast<char>('0' + *digit);
    return text;
}

// This and the next two functions give the readers one signature, so that a case can hold any of
// them as a plain function pointer. What was read is dropped, as only the refusal matters there.
void ReadAsTable(LineReader& reader) {
    StepsDensity density(64, 64, 64);
    ReadTable(reader, density);
}
void ReadAsRecords(LineReader& reader) {
    ReadRecords(reader);
}
void ReadAsPath(LineReader& reader) {
    ReadPath(reader);
}

TEST(ReadTable, CountsEveryNumberBySteps) {
    ScratchDirectory scratch;
    LineReader reader(WriteGzipFile("table.txt.gz", TableText(1, 3000)));
    StepsDensity density(16, 64, 512);
    ReadTable(reader, density);
    std::vector<std::uint64_t> expected(512, 0);
    // A trajectory includes its start, so its steps are one fewer than its values. The index stays
    // within the 512 entries, since the most steps up to 3000 are 216.
    for (std::uint64_t n = 1; n <= 3000; ++n) ++expected[TrajectoryOf(n).values.size() - 1];
    // With bins one step wide, the bin's index is the step count itself; at any other width the
    // comparison below would mean nothing.
    ASSERT_EQ(density.HistogramAxis().Width(), 1);
    for (int steps = 0; steps < 512; ++steps) EXPECT_EQ(density.Histogram(steps), expected[steps]) << steps;
    EXPECT_EQ(density.LargestNText(), "3000");
    EXPECT_EQ(density.MostSteps(), 216u);  // 2919's, the most up to 3000
}

TEST(ReadTable, TakesNumbersOfAnySize) {
    ScratchDirectory scratch;
    // This is 2^128 - 1. Together with a peak of 200 digits it shows that a table line need not
    // fit an integer type, and that the text of n is kept digit for digit.
    const std::string n = "340282366920938463463374607431768211455";
    LineReader reader(WriteFile("wide.txt", n + "\t" + std::string(200, '9') + "\t1000\n"));
    StepsDensity density(8, 8, 8);
    ReadTable(reader, density);
    EXPECT_EQ(density.LargestNText(), n);
    EXPECT_EQ(density.MostSteps(), 1000u);
}

TEST(Readers, RefuseWhatIsNotTheirsNamingTheLine) {
    ScratchDirectory scratch;
    const std::string table = "1\t1\t0\r\n2\t2\t1\r\n";
    const std::string records = "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\n";
    const std::string path = "2\r\n1\r\n";
    struct Case {
        const char* file;
        std::string text;
        void (*read)(LineReader&);
        const char* message;
    };
    // Limits are tried just past their edge: 9007199254740992 is 2^53, up to which a double holds
    // each whole number, and the case has one more. 18446744073709551616 is 2^64, too large for 64
    // bits, and must give the same message instead of wrapping to 0. 7^370 has 313 digits, so it
    // passes 10^308 without being a round number.
    const Case cases[] = {
        {"records.txt", records, ReadAsTable,
         "records.txt: line 1: not a line of a table: expected n, peak and steps separated by TAB, got 4 field(s)"},
        {"path.txt", path, ReadAsTable,
         "path.txt: line 1: not a line of a table: expected n, peak and steps separated by TAB, got 1 field(s)"},
        {"table.txt", table + "3\t16\t-7\r\n", ReadAsTable, "table.txt: line 3: the steps is not a decimal number"},
        {"table.txt", table + "3\t16\r\n", ReadAsTable,
         "table.txt: line 3: not a line of a table: expected n, peak and steps separated by TAB, got 2 field(s)"},
        {"table.txt", table + "3 \t16\t7\r\n", ReadAsTable, "table.txt: line 3: n is not a decimal number"},
        {"table.txt", table + "3\t16\t7", ReadAsTable, "table.txt: line 3: cut short, it has no line end"},
        {"table.txt", "", ReadAsTable, "table.txt: line 1: the file is empty"},
        {"table.txt", table, ReadAsRecords,
         "table.txt: line 1: not a records line: it starts with neither steps, peak nor glide and a TAB"},
        {"records.txt", records + "glide\t3\t16\t7\r\n", ReadAsRecords,
         "records.txt: line 3: a glide record has 5 fields separated by TAB, this line 4"},
        {"records.txt", records + "peak\t3\t1x6\t7\r\n", ReadAsRecords,
         "records.txt: line 3: the peak is not a decimal number"},
        {"records.txt", "steps\t0\t0\t0\r\n", ReadAsRecords, "records.txt: line 1: n is not a positive decimal number"},
        {"records.txt", "steps\t340282366920938463463374607431768211456\t1\t0\r\n", ReadAsRecords,
         "records.txt: line 1: n passes 2^128 - 1"},
        {"records.txt", "peak\t3\t" + Power(7, 370) + "\t7\r\n", ReadAsRecords,
         "records.txt: line 1: the peak is beyond 10^308, past any axis"},
        {"records.txt", "peak\t3\t1" + std::string(400, '0') + "\t7\r\n", ReadAsRecords,
         "records.txt: line 1: the peak is beyond 10^308, past any axis"},
        {"records.txt", records + "steps\t3\t16\t9007199254740993\r\n", ReadAsRecords,
         "records.txt: line 3: the steps passes 9007199254740992"},
        {"records.txt", records + "steps\t3\t16\t18446744073709551616\r\n", ReadAsRecords,
         "records.txt: line 3: the steps passes 9007199254740992"},
        {"records.txt", records + "glide\t3\t16\t7\t9007199254740993\r\n", ReadAsRecords,
         "records.txt: line 3: the glide passes 9007199254740992"},
        {"records.txt", records + "glide\t3\t16\t7\tsix\r\n", ReadAsRecords,
         "records.txt: line 3: the glide is not a decimal number"},
        {"records.txt", "", ReadAsRecords, "records.txt: line 1: the file is empty"},
        {"table.txt", table, ReadAsPath, "table.txt: line 1: not a line of a path: expected one positive decimal number"},
        {"path.txt", "4\r\n0\r\n", ReadAsPath,
         "path.txt: line 2: not a line of a path: expected one positive decimal number"},
        {"path.txt", "7\r\n22\r\n11\r\n", ReadAsPath,
         "path.txt: line 3: the path ends at 11, not at 1: is the file cut short?"},
        {"path.txt", "", ReadAsPath, "path.txt: line 1: the file is empty"},
    };
    for (const Case& refused : cases) {
        // Cases share file names; each write replaces the former content, so the file must be read
        // before the next case.
        WriteFile(refused.file, refused.text);
        EXPECT_EQ(RefusalOf(refused.file, refused.read), refused.message);
    }
}

TEST(ReadRecords, EveryKindInItsOrderWithItsValue) {
    ScratchDirectory scratch;
    // The kinds are interleaved here, yet each must come back as one series in the order of its
    // lines. The value is taken from a different field per kind: the third for a peak, the fourth
    // for steps, the fifth for a glide, so "glide 3 16 7 6" gives 6.
    LineReader reader(WriteFile("records.txt",
                                "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\nglide\t3\t16\t7\t6\r\npeak\t2\t2\t1\r\n"
                                "steps\t2\t2\t1\r\npeak\t3\t16\t7\r\nsteps\t3\t16\t7\r\n"
                                "peak\t1980976057694848447\t64024667322193133530165877294264738020\t1177\r\n"));
    const std::vector<RecordSeries> records = ReadRecords(reader);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, "steps");
    EXPECT_EQ(records[0].n, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(records[0].value, (std::vector<double>{0, 1, 7}));
    EXPECT_EQ(records[1].kind, "peak");
    EXPECT_EQ(records[1].n, (std::vector<double>{1, 2, 3, 1980976057694848447.0}));
    EXPECT_EQ(records[1].value, (std::vector<double>{1, 2, 16, 64024667322193133530165877294264738020.0}));
    // As a double this n is rounded, being above 2^53; the text keeps its exact digits.
    EXPECT_EQ(records[1].largestNText, "1980976057694848447");
    EXPECT_EQ(records[2].kind, "glide");
    EXPECT_EQ(records[2].value, (std::vector<double>{6}));
}

// Peaks past 2^64 and 2^128 reach the chart as the double nearest them, as a
// compiler rounds a literal: 2^200 + 2^147 lies halfway between two doubles
// (to even, down), one more must round up.
TEST(ReadRecords, PeaksOfAnySizeAsTheNearestDouble) {
    ScratchDirectory scratch;
    const std::string peaks[] = {
        "64024667322193133530165877294264738020",
        "340282366920938463463374607431768211455",
        "340282366920938463463374607431768211456",
        "1606938044258990453947923680586147734807949174969684883144704",
        "1606938044258990453947923680586147734807949174969684883144705",
        Power(3, 600),
    };
    std::string text;
    for (std::size_t i = 0; i < std::size(peaks); ++i) {
        // Only the peaks matter here; n and the steps are just counted up to make valid lines.
        text += "peak\t" + std::to_string(i + 1) + "\t" + peaks[i] + "\t" + std::to_string(i) + "\r\n";
    }
    LineReader reader(WriteFile("records.txt", text));
    const std::vector<RecordSeries> records = ReadRecords(reader);
    // A kind without a record leaves no series behind, so peaks alone give one.
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].value.size(), std::size(peaks));
    for (std::size_t i = 0; i < std::size(peaks); ++i) {
        // Compared for equality, not nearness: an error in the last bit of the rounding must fail.
        EXPECT_EQ(records[0].value[i], std::strtod(peaks[i].c_str(), nullptr)) << peaks[i];
    }
}

// The n of records drawn on a log scale: the axis spans the records' n, a
// little wider, from a slice far from 1 as from a search from 1, with at
// least two labelled ticks however close the records lie.
TEST(FittedLogAxis, FollowsTheRecordsRangeWithReadableTicks) {
    struct Case {
        double low, high;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1341234558, 9780657630, {"2E+09", "5E+09", "1E+10"}},  // the records of 10^9 .. 10^10
        {1, 63389366646, {"1E+00", "1E+02", "1E+04", "1E+06", "1E+08", "1E+10"}},  // from 1 to 2^36
        {1341234558, 1674652263, {"1.2E+09", "1.4E+09", "1.6E+09", "1.8E+09"}},
        {1122382791663, 1122382791663, {"9.0E+11", "1.0E+12", "1.1E+12", "1.2E+12", "1.3E+12", "1.4E+12"}},  // one record
    };
    for (const Case& fitted : cases) {
        const LogAxis axis = FittedLogAxis(fitted.low, fitted.high);
        // Each end must lie strictly outside the records, by less than half a decade, so no point
        // sits on the border. For n = 1 the axis thus starts between -0.5 and 0, and a single
        // record still gets an axis with some width.
        EXPECT_LT(axis.lowLog10, std::log10(fitted.low)) << fitted.low;
        EXPECT_GT(axis.lowLog10, std::log10(fitted.low) - 0.5) << fitted.low;
        EXPECT_GT(axis.highLog10, std::log10(fitted.high)) << fitted.high;
        EXPECT_LT(axis.highLog10, std::log10(fitted.high) + 0.5) << fitted.high;
        EXPECT_EQ(axis.labels, fitted.labels) << fitted.low;
        ASSERT_EQ(axis.ticks.size(), axis.labels.size());
        for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
            // Ticks are values of n, unlike the two ends, which are in log10: the label "2E+09"
            // belongs to the tick 2000000000.
            EXPECT_DOUBLE_EQ(axis.ticks[i], std::stod(axis.labels[i])) << axis.labels[i];
        }
    }
}

TEST(ReadPath, ThePathOf27) {
    ScratchDirectory scratch;
    std::string text;
    for (const std::uint64_t value : TrajectoryOf(27).values) text += std::to_string(value) + "\r\n";
    LineReader reader(WriteFile("path.txt", text));
    const PathValues path = ReadPath(reader);
    // 27 takes 111 steps to reach 1, and the start is stored as step 0, which makes 112 values.
    // Index 1 therefore holds 3 * 27 + 1 = 82, and the last value is log2 of 1, exactly 0.
    ASSERT_EQ(path.log2Values.size(), 112u);
    EXPECT_EQ(path.startText, "27");
    EXPECT_EQ(path.peakText, "9232");
    EXPECT_EQ(path.peakStep, 77u);
    EXPECT_DOUBLE_EQ(path.log2Values[1], std::log2(82.0));
    EXPECT_EQ(path.log2Values.back(), 0);
}

}  // namespace
