#include "records/steps/steps_down.h"

#include "records/steps/steps_batch.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

WideValue PowerOfThree(unsigned exponent) {
    WideValue power = 1;
    for (unsigned i = 0; i < exponent; ++i) power *= 3;
    return power;
}

// Steps counted one at a time with exact integers, apart from this code; the
// highest value each trajectory passes tells which ways down it takes.
struct ExactSteps {
    WideValue x;
    std::uint64_t steps;
    const char* way;
};

TEST(StepsDownFrom, CountsEveryStepOnEveryWayDown) {
    const WideValue kOne = 1;
    const ExactSteps cases[] = {
        {1, 0, "the table alone"},
        {27, 111, "the table alone"},
        {65535, 130, "the table alone, at its end with 2^16 numbers"},
        {65536, 16, "one jump from the table's end"},
        {65537, 99, "64-bit jumps"},
        {1125899906842627, 332, "64-bit jumps, below 2^53 all the way"},
        {1125899906842629, 164, "64-bit jumps, below 2^52 all the way"},
        // The published steps record, which climbs to 2^76.
        {5977996304343501855u, 2389, "128-bit jumps"},
        {(kOne << 64) + 1, 483, "128-bit jumps from past 2^64"},
        {(kOne << 63) - 1, 862, "single steps past 2^100, from 2^63 - 1"},
        {7493989779944505343u, 686, "single steps past 2^100, up to 2^104"},
        {PowerOfThree(75), 786, "single steps from 3^75, up to 2^122"},
        {(kOne << 120) + 3, 919, "single steps from 2^120 + 3"},
    };
    const JumpTable jumps;
    for (const unsigned tableBits : {16u, 20u}) {
        const SmallNumbersTable smallNumbers(tableBits);
        for (const ExactSteps& c : cases) {
            EXPECT_EQ(StepsDownFrom(c.x, jumps, smallNumbers), c.steps)
                << c.way << ", small numbers below 2^" << tableBits;
        }
    }
}

// The batch against one number at a time: the ways down above, numbers just
// below 2^54 whose first jump climbs past it (2^54 - 1 rises for all sixteen
// steps), a spread of heights, and batches shorter than its lanes, full, and
// of numbers begun some steps on.
TEST(StepsBatch, GivesEachNumberItsStepsInOrder) {
    std::vector<WideValue> numbers = {1, 27, 65535, 65536, 65537, 5977996304343501855u,
                                      (WideValue{1} << 64) + 1, (WideValue{1} << 63) - 1,
                                      (WideValue{1} << 120) + 3, PowerOfThree(75)};
    for (WideValue n = (WideValue{1} << 54) - 1; n > (WideValue{1} << 54) - 40; n -= 2) numbers.push_back(n);
    std::uint64_t spread = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 700; ++i) {
        spread = spread * 6364136223846793005u + 1442695040888963407u;
        numbers.push_back((WideValue{spread} >> (i % 60)) | 1);
    }
    const JumpTable jumps;
    const SmallNumbersTable smallNumbers(16);
    for (const std::size_t size : {std::size_t{1}, std::size_t{3}, StepsBatch::kCapacity}) {
        StepsBatch batch(jumps, smallNumbers);
        std::vector<std::pair<WideValue, std::uint64_t>> given;
        const auto check = [&] {
            std::size_t i = 0;
            batch.Drain([&](WideValue n, std::uint64_t steps) {
                ASSERT_LT(i, given.size());
                EXPECT_EQ(n, given[i].first);
                EXPECT_EQ(steps, given[i].second) << DecimalText(n);
                ++i;
            });
            EXPECT_EQ(i, given.size());
            given.clear();
        };
        for (const WideValue n : numbers) {
            const std::uint64_t steps = StepsDownFrom(n, jumps, smallNumbers);
            if (n % 2 == 0 || n == 1) {
                batch.Add(n, n, 0);
            } else {
                // Begun after one step: 3n + 1.
                batch.Add(n, 3 * n + 1, 1);
            }
            given.push_back({n, steps});
            if (given.size() == size) check();
        }
        check();
    }
}

TEST(StepsDownFrom, FollowsATrajectoryPast128BitsExactly) {
    // 2^99 - 1 climbs to about 2^158, and 2^127 + 1 past 2^128 at once;
    // their steps counted with exact integers.
    const JumpTable jumps;
    const SmallNumbersTable smallNumbers(16);
    EXPECT_EQ(StepsDownFrom((WideValue{1} << 99) - 1, jumps, smallNumbers), 1464u);
    EXPECT_EQ(StepsDownFrom((WideValue{1} << 127) + 1, jumps, smallNumbers), 918u);
}

}  // namespace
