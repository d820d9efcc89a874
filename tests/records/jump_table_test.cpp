#include "records/steps/jump_table.h"

#include "plain_figures.h"

#include <gtest/gtest.h>

namespace {

// Every jump against its sixteen steps taken one at a time, from the smallest
// a on and from one whose values pass 64 bits.
TEST(JumpTable, EachJumpTakesItsNumbersSixteenStepsOn) {
    const JumpTable jumps;
    constexpr std::uint64_t kJumpModulus = std::uint64_t{1} << JumpTable::kBits;
    for (std::uint64_t r = 0; r < kJumpModulus; ++r) {
        const JumpTable::Jump jump = jumps.For(r);
        for (const std::uint64_t a : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{1} << 47}) {
            const FirstStepsOfN steps = FirstSteps(WideValue{a} * kJumpModulus + r, JumpTable::kBits);
            ASSERT_EQ(steps.value, WideValue{jump.multiplier} * a + jump.offset) << r << " a " << a;
            ASSERT_EQ(steps.steps, jump.steps) << r;
        }
    }
}

}  // namespace
