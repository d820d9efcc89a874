#include "plot/axis_ranges.h"
#include "plot/density_levels.h"
#include "plot/steps_density.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<double, std::uint64_t>;  // n, steps

// Binning while reading must give the counts that binning everything at once
// on the final axes gives: every merge of bins kept every number in its place.
void ExpectCountsOfFinalAxes(const std::vector<Point>& points, int nBins, int stepsBins, int histogramBins) {
    StepsDensity density(nBins, stepsBins, histogramBins);
    for (const auto& [n, steps] : points) density.Add(n, std::to_string(static_cast<std::uint64_t>(n)), steps);
    std::map<std::pair<int, int>, std::uint64_t> cells;
    std::map<int, std::uint64_t> histogram;
    for (const auto& [n, steps] : points) {
        const auto stepsValue = static_cast<double>(steps);
        ++cells[{density.NAxis().Bin(n), density.StepsAxis().Bin(stepsValue)}];
        ++histogram[density.HistogramAxis().Bin(stepsValue)];
        ASSERT_EQ(density.NAxis().Direction(n), 0) << n;
    }
    for (int column = 0; column < nBins; ++column) {
        for (int row = 0; row < stepsBins; ++row) {
            const auto found = cells.find({column, row});
            EXPECT_EQ(density.Cell(column, row), found == cells.end() ? 0 : found->second)
                << "cell " << column << ", " << row;
        }
    }
    for (int bin = 0; bin < histogramBins; ++bin) {
        const auto found = histogram.find(bin);
        EXPECT_EQ(density.Histogram(bin), found == histogram.end() ? 0 : found->second) << "bin " << bin;
    }
    EXPECT_EQ(density.Numbers(), points.size());
}

TEST(StepsDensity, CountsOfAKnownSmallPicture) {
    // n 1 .. 8 on four bins: the axis doubles once, to bins of two numbers.
    StepsDensity density(4, 4, 4);
    const std::uint64_t steps[] = {0, 1, 7, 2, 5, 8, 16, 3};
    for (std::uint64_t n = 1; n <= 8; ++n) density.Add(static_cast<double>(n), std::to_string(n), steps[n - 1]);
    EXPECT_EQ(density.NAxis().Low(), 1);
    EXPECT_EQ(density.NAxis().Width(), 2);
    // Steps 0 .. 16 need bins of eight: 0-7, 8-15, 16-23.
    EXPECT_EQ(density.StepsAxis().Width(), 8);
    const std::uint64_t expected[4][4] = {
        // rows: steps bins; columns: n 1-2, 3-4, 5-6, 7-8
        {2, 2, 1, 1},
        {0, 0, 1, 0},
        {0, 0, 0, 1},
        {0, 0, 0, 0},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(density.Cell(column, row), expected[row][column]) << column << ", " << row;
        }
    }
    EXPECT_EQ(density.SmallestNText(), "1");
    EXPECT_EQ(density.LargestNText(), "8");
    EXPECT_EQ(density.FewestSteps(), 0u);
    EXPECT_EQ(density.MostSteps(), 16u);
}

TEST(StepsDensity, BinningWhileReadingMatchesTheFinalAxes) {
    std::vector<Point> rising;
    std::vector<Point> falling;
    std::vector<Point> scattered;
    for (std::uint64_t i = 1; i <= 5000; ++i) {
        rising.push_back({static_cast<double>(i), (i * 37) % 251});
        falling.push_back({static_cast<double>(1000000 - i * 3), i % 13});
        scattered.push_back({static_cast<double>((i * 7919) % 100003 + 500), (i * i) % 1009});
    }
    ExpectCountsOfFinalAxes(rising, 16, 8, 64);
    ExpectCountsOfFinalAxes(falling, 16, 8, 64);  // grows towards smaller n
    ExpectCountsOfFinalAxes(scattered, 10, 7, 33);
    // Numbers far past 2^64, as a range's may be.
    ExpectCountsOfFinalAxes({{1e30, 900}, {1e30 + 1e16, 950}, {1e31, 1000}, {3e30, 0}}, 8, 8, 8);
}

// The cloud's steps axis: the topmost cells and a margin for their squares
// within it, and a labelled tick above the most steps, even when the most
// steps fall on a tick; not a tick more than that.
TEST(AxisRanges, TheStepsReachOnToTheTickAboveTheMost) {
    struct Case {
        double low, high, margin;
        int ticks;
        double rangeLow, rangeHigh;
    };
    const Case cases[] = {
        {0, 528, 4.5, 8, -4.5, 550},  // 1 .. 10^6: the most steps 525, in cells of 4
        {0, 500, 4, 8, -4, 550},
        {0, 217, 1.5, 8, -1.5, 220},  // 1 .. 3000: 216 steps, in cells of 1
        {980, 1132, 6, 5, 974, 1150},  // records of a slice far from 0
    };
    for (const Case& fitted : cases) {
        const AxisRange range = RangeToTickAbove(fitted.low, fitted.high, fitted.margin, fitted.ticks);
        EXPECT_DOUBLE_EQ(range.low, fitted.rangeLow) << fitted.high;
        EXPECT_DOUBLE_EQ(range.high, fitted.rangeHigh) << fitted.high;
    }
}

TEST(DensityLevels, SplitOneToTheMostOnALogScale) {
    const std::vector<DensityLevel> levels = DensityLevels(1000, 3);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].low, 1u);
    EXPECT_EQ(levels[0].high, 10u);
    EXPECT_EQ(levels[1].low, 11u);
    EXPECT_EQ(levels[1].high, 100u);
    EXPECT_EQ(levels[2].low, 101u);
    EXPECT_EQ(levels[2].high, 1000u);
    EXPECT_EQ(LevelOf(levels, 1), 0);
    EXPECT_EQ(LevelOf(levels, 10), 0);
    EXPECT_EQ(LevelOf(levels, 11), 1);
    EXPECT_EQ(LevelOf(levels, 1000), 2);
    // Fewer counts than levels: one level a count, none empty.
    const std::vector<DensityLevel> few = DensityLevels(2, 6);
    ASSERT_EQ(few.size(), 2u);
    EXPECT_EQ(few[0].high, 1u);
    EXPECT_EQ(few[1].low, 2u);
    EXPECT_EQ(DensityLevels(1, 6).size(), 1u);
}

}  // namespace
