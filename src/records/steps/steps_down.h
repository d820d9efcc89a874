#pragma once

#include "compute/wide_value.h"
#include "records/steps/jump_table.h"
#include "records/steps/small_numbers_table.h"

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

// One jump down from x, at least 2^16 (so that no jump passes 1), with the
// jump table's words: in 64 bits below 2^54, in 128 past it (a jump from
// below may climb there: 3^16 / 2^16 is about 656), and from 2^100 on single
// steps down below it (FollowedBelowWideJumps). Adds the steps taken.
inline void JumpDown(WideValue& x, const std::uint32_t* words, std::uint64_t& steps) {
    if (x < kNarrowJumpEnd) [[likely]] {
        const auto narrow = static_cast<std::uint64_t>(x);
        const JumpTable::Jump jump = JumpTable::At(words, narrow);
        x = (narrow >> JumpTable::kBits) * jump.multiplier + jump.offset;
        steps += jump.steps;
    } else if ((x >> kWideJumpBits) != 0) [[unlikely]] {
        x = FollowedBelowWideJumps(x, steps);
    } else {
        const JumpTable::Jump jump = JumpTable::At(words, static_cast<std::uint64_t>(x));
        x = (x >> JumpTable::kBits) * jump.multiplier + jump.offset;
        steps += jump.steps;
    }
}

// x's steps to 1, for x >= 1, with a small numbers' table of at least 2^16
// numbers: jumps while x is past the table, then the table. Exact at any
// size; ERunawayTrajectory past the runaway bounds. One number at a time:
// StepsBatch follows many side by side.
inline std::uint64_t StepsDownFrom(WideValue x, const JumpTable& jumps,
                                   const SmallNumbersTable& smallNumbers) {
    std::uint64_t steps = 0;
    while (x >= smallNumbers.End()) JumpDown(x, jumps.Words(), steps);
    return steps + smallNumbers.Steps(static_cast<std::uint64_t>(x));
}
