#pragma once

#include "compute/trajectory_info.h"

#include <cstdint>

// From this odd value on, 3x + 1 would exceed the largest signed 64-bit value.
inline constexpr std::int64_t kFirstOverflowingOdd = 3074457345618258603;

// Peak and steps of `number` (at least 1). The trajectory is followed only
// until a halving brings it below `number`; the rest comes from that entry of
// `table` (anything indexable by number, normally the TrajectoryTable), which
// the caller must already have filled for every smaller number.
// `beforeStep` runs once before every step actually performed.
template <class Table, class BeforeStep>
TTrajectoryInfo ComputeTrajectory(std::int64_t number, const Table& table,
                                  BeforeStep&& beforeStep) {
    std::int64_t x = number;
    TTrajectoryInfo result{number, 0};
    while (x > 1) {
        beforeStep();
        ++result.Steps;
        if (x & 1) {
            if (x >= kFirstOverflowingOdd) return {kOverflowMark, kOverflowMark};
            x = 3 * x + 1;
            if (x > result.Peak) result.Peak = x;
        } else {
            x /= 2;
            if (x < number) {
                const TTrajectoryInfo& rest = table[x];
                // A trajectory that reaches an overflowed one overflows as well.
                if (HoldsOverflowMark(rest)) return rest;
                if (rest.Peak > result.Peak) result.Peak = rest.Peak;
                result.Steps += rest.Steps;
                return result;
            }
        }
    }
    return result;
}
