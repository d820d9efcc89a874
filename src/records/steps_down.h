#pragma once

#include "compute/wide_value.h"
#include "records/jump_table.h"
#include "records/small_numbers_table.h"

#include <cstdint>

// Where a jump could pass 128 bits: values from 2^kWideJumpBits on.
inline constexpr unsigned kWideJumpBits = 100;

// x, at least 2^kWideJumpBits, followed exactly (past 2^128 too) until it is
// below that; adds the steps taken to `steps`. Out of line: rare, and kept
// away from the innermost loop's code.
WideValue FollowedBelowWideJumps(WideValue x, std::uint64_t& steps);

// Where a jump stays within 64 bits: (x >> 16) * 3^16 + offset < 2^38 *
// 2^25.4 + 2^26 for x below 2^54.
inline constexpr std::uint64_t kNarrowJumpEnd = std::uint64_t{1} << 54;

// x's steps down to below 2^54, at least x itself, added to `steps`: jumps
// in 128 bits, and past 2^100 single steps (FollowedBelowWideJumps).
inline std::uint64_t StepsDownToNarrow(WideValue x, const JumpTable& jumps, std::uint64_t& steps) {
    while (x >= kNarrowJumpEnd) {
        if ((x >> kWideJumpBits) != 0) [[unlikely]] {
            x = FollowedBelowWideJumps(x, steps);
        } else {
            const JumpTable::Jump jump = jumps.For(static_cast<std::uint64_t>(x));
            x = (x >> JumpTable::kBits) * jump.multiplier + jump.offset;
            steps += jump.steps;
        }
    }
    return static_cast<std::uint64_t>(x);
}

// One jump down from x, at least the table's end, past 64 bits when x is
// past 2^54 (a jump from below it may climb there: 3^16 / 2^16 is about 656).
inline void JumpDown(std::uint64_t& x, const JumpTable& jumps, std::uint64_t& steps) {
    if (x >= kNarrowJumpEnd) [[unlikely]] {
        x = StepsDownToNarrow(x, jumps, steps);
        return;
    }
    const JumpTable::Jump jump = jumps.For(x);
    x = (x >> JumpTable::kBits) * jump.multiplier + jump.offset;
    steps += jump.steps;
}

// x's steps to 1, for x >= 1, with a small numbers' table of at least 2^16
// numbers: jumps of sixteen steps while x is past the table (so no jump passes
// 1), then the table. Exact at any size; ERunawayTrajectory past the runaway
// bounds. Inline: the search's innermost loop.
inline std::uint64_t StepsDownFrom(WideValue x, const JumpTable& jumps,
                                   const SmallNumbersTable& smallNumbers) {
    std::uint64_t steps = 0;
    std::uint64_t narrow = StepsDownToNarrow(x, jumps, steps);
    while (narrow >= smallNumbers.End()) JumpDown(narrow, jumps, steps);
    return steps + smallNumbers.Steps(narrow);
}
