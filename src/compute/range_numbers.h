#pragma once

#include "compute/small_numbers.h"
#include "compute/wide_trajectory.h"

#include <cstdint>

// The numbers of any range up to 2^128 - 1, past the window's cap: a table
// of the small numbers, sized to the range, where each trajectory ends once
// it falls below the table's bound.
class RangeNumbers {
public:
    // The table's bound for the range first..last (1 <= first <= last): a
    // table that costs little beside the range and stays near the caches.
    static std::int64_t TableBoundFor(WideValue first, WideValue last) noexcept;

    // Fills the table of the numbers below `tableBound` (2 to 2^28);
    // std::bad_alloc when its storage cannot be had.
    explicit RangeNumbers(std::int64_t tableBound);

    // Computes `count` numbers from `first` into `results`;
    // ERunawayTrajectory, naming the number, for a trajectory past the
    // runaway bounds (runaway_guard.h).
    void Compute(WideValue first, std::int64_t count, WideTrajectoryInfo* results) const;

    std::int64_t TableBound() const noexcept { return bound_; }

private:
    std::int64_t bound_;
    SmallNumbers<TTrajectoryInfo> table_;
};
