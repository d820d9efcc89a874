/*
 * Checks the peaks and step counts computed for ranges of numbers, from small ones up to 2^128 -
 * 1. RangeNumbers is built with the bound of a table, and Compute then fills one result for each
 * number of a block. The results are held against whole trajectories, published records and one
 * exact peak wider than 128 bits. The last test fixes how the bound is chosen from the range.
 */
#include "compute/range_numbers.h"

#include "compute/step_rule.h"
#include "compute/wide_trajectory.h"
#include "platform/rtl/exceptions.h"
#include "support/reference_results.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// WriteDecimal returns the end of what it wrote, so the string gets its length from the two
// pointers and needs no terminator.
std::string Decimal(WideValue value) {
    char out[kLongestWideDecimal];
    return std::string(out, WriteDecimal(out, value));
}

// Every number below 2^16 followed until it falls below tables of several
// bounds, against the whole trajectory: the bound's edge, odd and even
// starts, and trajectories that fall straight into the table by halvings.
TEST(RangeNumbersTest, TheTablesBoundChangesNoResult) {
    constexpr std::int64_t kLast = 1 << 16;
    // Bound 2 leaves only the number 1 below it, so trajectories are followed nearly to their end;
    // 4096 answers much sooner. 3 and 1000 show that the bound need not be a power of two.
    for (const std::int64_t bound : {2, 3, 16, 1000, 4096}) {
        SCOPED_TRACE("bound " + std::to_string(bound));
        const RangeNumbers numbers(bound);
        std::vector<WideTrajectoryInfo> results(kLast);
        // The block starts at 1, so the result for n stands at index n - 1.
        numbers.Compute(1, kLast, results.data());
        for (std::int64_t n = 1; n <= kLast; ++n) {
            const TTrajectoryInfo full = FullTrajectory(n);
            ASSERT_EQ(results[n - 1],
                      (WideTrajectoryInfo{static_cast<WideValue>(full.Peak), full.Steps}))
                << "n = " << n;
        }
    }
}

// The path records whose peaks pass 2^64 (OEIS A006884 and A006885, with the
// steps of A006577): the published peaks, digit for digit.
TEST(RangeNumbersTest, PathRecordsPastTwoToTheSixtyFourReachTheirPublishedPeaks) {
    // The first peak, 20722398914405051728, is already above 2^64 = 18446744073709551616, while
    // every start still fits in 64 bits. A sum cut to 64 bits anywhere on the way would change the
    // digits.
    const struct {
        std::uint64_t n;
        const char* peak;
        std::int64_t steps;
    } records[] = {
        {12327829503u, "20722398914405051728", 543},
        {23035537407u, "68838156641548227040", 836},
        {45871962271u, "82341648902022834004", 555},
        {51739336447u, "114639617141613998440", 770},
        {59152641055u, "151499365062390201544", 871},
        {59436135663u, "205736389371841852168", 796},
        {70141259775u, "420967113788389829704", 1109},
        {77566362559u, "916613029076867799856", 755},
        {110243094271u, "1372453649566268380360", 572},
        {204430613247u, "1415260793009654991088", 790},
        {231913730799u, "2190343823882874513556", 586},
        {272025660543u, "21948483635670417963748", 638},
        {446559217279u, "39533276910778060381072", 786},
        {567839862631u, "100540173225585986235988", 789},
        {871673828443u, "400558740821250122033728", 650},
        {2674309547647u, "770419949849742373052272", 1029},
        {3716509988199u, "207936463344549949044875464", 802},
        {9016346070511u, "252229527183443335194424192", 886},
        {64848224337147u, "1274106920208158465786267728", 1093},
        {116050121715711u, "2530584067833784961226236392", 1081},
        {201321227677935u, "5273951024177606003893970416", 831},
        {265078413377535u, "5714408156157933111695433652", 852},
        {291732129855135u, "7075117872267453520486656928", 922},
        {394491988532895u, "12108564226454891009213839300", 1049},
        {406738920960667u, "25601393410042456822885239364", 1013},
        {613450176662511u, "45762883485945724291985239552", 936},
        {737482236053119u, "75369331597564893380215011856", 926},
        {1254251874774375u, "3646072622928560527441864282048", 1043},
        {5323048232813247u, "3929460878594911451658957991888", 1270},
        {8562235014026655u, "26942114016703358404007889376672", 1237},
        {10709980568908647u, "350589187937078188831873920282244", 1165},
        {49163256101584231u, "603506208138015336516148529351572", 1224},
        {82450591202377887u, "1751225500192396394150998842490900", 1230},
        {93264792503458119u, "4230725549373731554971726813360064", 1194},
        {172545331199510631u, "4236179082564025237818370536113560", 1306},
        {212581558780141311u, "4353436332008631522202821543171376", 1358},
        {255875336134000063u, "4830857225169174231293987863972468", 1211},
        {484549993128097215u, "8665503693066416873780213986553668", 1359},
        {562380758422254271u, "13437895949925724698230081768463808", 1499},
        {628226286374752923u, "62536321776054750010410338086629508", 1326},
        {891563131061253151u, "280493806694884058606277170574851524", 1598},
        {1038743969413717663u, "319391343969356241864419199325107352", 1717},
        {1980976057694848447u, "64024667322193133530165877294264738020", 1475},
    };
    // The small table leaves the climb past 64 bits and the way back down to the computation
    // itself.
    const RangeNumbers numbers(RangeNumbers::TableBoundFor(1, 1000));
    for (const auto& record : records) {
        WideTrajectoryInfo result{};
        numbers.Compute(record.n, 1, &result);
        // A peak that fits in 128 bits must stand in wide, with big unset; the next line reads
        // wide and would mean nothing otherwise.
        EXPECT_FALSE(result.Peak.big) << record.n;
        EXPECT_EQ(Decimal(result.Peak.wide), record.peak) << record.n;
        EXPECT_EQ(result.Steps, record.steps) << record.n;
    }
}

// Near 2^128 most peaks pass it: those lines carry the exact value.
TEST(RangeNumbersTest, PeaksPastOneHundredTwentyEightBitsAreExact) {
    const RangeNumbers numbers(RangeNumbers::TableBoundFor(1, 1000));
    WideTrajectoryInfo result{};
    // The start is 2^128 - 1, which is odd, so its very first step gives 3 * 2^128 - 2 and already
    // passes 128 bits.
    numbers.Compute(~WideValue{0}, 1, &result);
    // The next check reads through big, so the test has to stop here if it is unset.
    ASSERT_TRUE(result.Peak.big);
    EXPECT_EQ(DecimalText(*result.Peak.big),
              "23580369155477166343041745722825037331356423184551682218193920");
    EXPECT_EQ(result.Steps, 1661);
}

// The bound never passes the last number by more than one: 1..100 gives 101. Away from that edge a
// short range gets 4096, as the 1000 numbers from 2^60 do, and a long one gets 2^20, as the ten
// million from 1000000000 do. For a last number of 2^128 - 1, adding one in 128 bits would wrap to
// 0, so those cases also guard the order of the arithmetic.
TEST(RangeNumbersTest, TheTableIsSizedToTheRange) {
    const struct {
        WideValue first, last;
        std::int64_t bound;
    } cases[] = {
        {1, 1, 2},
        {1, 100, 101},
        {1152921504606846976, 1152921504606847975, 4096},
        {1000000000, 1010000000, 1 << 20},
        {1, INT64_MAX, 1 << 20},
        {INT64_MAX, INT64_MAX, 4096},
        {1, ~WideValue{0}, 1 << 20},
        {~WideValue{0}, ~WideValue{0}, 4096},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RangeNumbers::TableBoundFor(c.first, c.last), c.bound)
            << Decimal(c.first) << ".." << Decimal(c.last);
    }
}

}  // namespace
