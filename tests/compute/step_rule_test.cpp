/*
 * Checks the rule that computes one number's peak and steps with the help of the entries already
 * in a table. ComputeTrajectory steps until it can take the rest from a smaller number's entry,
 * and calls back before each step it performs. ComputeCounted counts those calls, which tells the
 * work done apart from the length of the trajectory. Real tables are filled in increasing order; a
 * table of one entry stands in where the numbers are too large.
 */
#include "compute/step_rule.h"

#include "compute/trajectory_table.h"
#include "support/reference_results.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

struct Counted {
    // Steps in here counts the whole trajectory, the part taken from the table included;
    // beforeStepCalls counts only what was performed.
    TTrajectoryInfo info;
    int beforeStepCalls;
};

// Fills entries 1..limit in increasing order, as a run does.
void FillInOrder(TrajectoryTable& table, std::int64_t limit) {
    table.Resize(limit + 1);
    // Each number leans on entries below it, so a different order would read entries not yet
    // filled.
    for (std::int64_t i = 1; i <= limit; ++i) table[i] = ComputeTrajectory(i, table, [] {});
}

template <class Table>
Counted ComputeCounted(std::int64_t number, const Table& table) {
    int calls = 0;
    const TTrajectoryInfo info = ComputeTrajectory(number, table, [&] { ++calls; });
    return {info, calls};
}

// Answers every read with one entry, for numbers far beyond any real table.
struct TableOfOneEntry {
    TTrajectoryInfo entry;
    // Counted inside a const read, hence mutable; a count of zero proves that the table was not
    // consulted.
    mutable int reads = 0;
    const TTrajectoryInfo& operator[](std::int64_t) const {
        ++reads;
        return entry;
    }
};

TEST(StepRule, FirstThirtyNumbersGiveTheirKnownPeaksAndSteps) {
    const std::vector<TTrajectoryInfo> known = {
        {1, 0},   {2, 1},   {16, 7},     {4, 2},   {16, 5},  {16, 8},  {52, 16},  {8, 3},
        {52, 19}, {16, 6},  {52, 14},    {16, 9},  {40, 9},  {52, 17}, {160, 17}, {16, 4},
        {52, 12}, {52, 20}, {88, 20},    {20, 7},  {64, 7},  {52, 15}, {160, 15}, {24, 10},
        {88, 23}, {40, 10}, {9232, 111}, {52, 18}, {88, 18}, {160, 18}};
    TrajectoryTable table;
    FillInOrder(table, 30);
    for (std::int64_t n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(table[n].Peak, known[n - 1].Peak);
        EXPECT_EQ(table[n].Steps, known[n - 1].Steps);
    }
}

TEST(StepRule, PerformsOnlyTheStepsBeforeItsShortCut) {
    struct Example {
        std::int64_t number;
        int performedSteps;
        std::int64_t peak;
        std::int64_t steps;
    };
    // 7 performs 11 steps down to 5, whose entry adds 5 more: 16 in all. 27 performs 96 and lands
    // on 23, whose 15 steps make 111.
    const Example examples[] = {
        {1, 0, 1, 0},        {2, 1, 2, 1},       {3, 6, 16, 7},    {4, 1, 4, 2},   {5, 3, 16, 5},
        {6, 1, 16, 8},       {7, 11, 52, 16},    {8, 1, 8, 3},     {9, 3, 52, 19}, {25, 3, 88, 23},
        {27, 96, 9232, 111}, {97, 3, 9232, 118}, {100, 1, 100, 25}};
    TrajectoryTable table;
    FillInOrder(table, 100);
    int callsUpToHundred = 0;
    for (std::int64_t n = 1; n <= 100; ++n)
        callsUpToHundred += ComputeCounted(n, table).beforeStepCalls;
    EXPECT_EQ(callsUpToHundred, 803);
    for (const Example& e : examples) {
        SCOPED_TRACE(e.number);
        const Counted result = ComputeCounted(e.number, table);
        EXPECT_EQ(result.beforeStepCalls, e.performedSteps);
        EXPECT_EQ(result.info.Peak, e.peak);
        EXPECT_EQ(result.info.Steps, e.steps);
    }
}

TEST(StepRule, AgreesWithFullTrajectoriesAndStepsEvenNumbersOnce) {
    constexpr std::int64_t kLimit = 100000;
    TrajectoryTable table;
    FillInOrder(table, kLimit);
    for (std::int64_t n = 1; n <= kLimit; ++n) {
        const TTrajectoryInfo full = FullTrajectory(n);
        ASSERT_EQ(table[n].Peak, full.Peak) << n;
        ASSERT_EQ(table[n].Steps, full.Steps) << n;
        const int performed = ComputeCounted(n, table).beforeStepCalls;
        if (n % 2 == 0) {
            ASSERT_EQ(performed, 1) << n;
        } else if (n % 4 == 1 && n > 1) {
            // For 4k + 1 the steps give 12k + 4, 6k + 2 and 3k + 1, which is below the start: 5,
            // 16, 8, 4. The number 1 is left out, as it performs no step.
            ASSERT_EQ(performed, 3) << n;
        }
    }
}

// 3074457345618258603 is the first such odd number: three times it plus one is
// 9223372036854775810, past the largest 64-bit value, 9223372036854775807.
TEST(StepRule, OddValuesFromTheOverflowBoundaryGetTheMarkAtTheirFirstStep) {
    for (const std::int64_t number :
         {kFirstOverflowingOdd, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(number);
        const TableOfOneEntry table{{1, 0}};
        const Counted result = ComputeCounted(number, table);
        EXPECT_EQ(result.beforeStepCalls, 1);
        EXPECT_EQ(table.reads, 0);
        EXPECT_EQ(result.info.Peak, kOverflowMark);
        EXPECT_EQ(result.info.Steps, kOverflowMark);
    }
}

TEST(StepRule, TheLastOddBelowTheBoundaryStepsNormally) {
    // 3074457345618258601 -> 9223372036854775804 -> /2 -> /2 = 2305843009213693951, below the
    // start.
    const TableOfOneEntry table{{1, 0}};
    const Counted result = ComputeCounted(kFirstOverflowingOdd - 2, table);
    // After three steps the entry {1, 0} adds no steps and no higher peak, so the result shows the
    // performed steps alone.
    EXPECT_EQ(result.beforeStepCalls, 3);
    EXPECT_EQ(result.info.Peak, 9223372036854775804);
    EXPECT_EQ(result.info.Steps, 3);
}

TEST(StepRule, AShortCutOntoAnOverflowedEntryCarriesTheMark) {
    const TableOfOneEntry table{{kOverflowMark, kOverflowMark}};
    // 6 steps once, to 3, and reads the marked entry. Adding that one step to the mark would make
    // it look like an ordinary count.
    const Counted result = ComputeCounted(6, table);
    EXPECT_EQ(result.info.Peak, kOverflowMark);
    EXPECT_EQ(result.info.Steps, kOverflowMark);
}

}  // namespace
