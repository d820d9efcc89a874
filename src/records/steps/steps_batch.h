#pragma once

#include "compute/wide_value.h"
#include "records/steps/jump_table.h"
#include "records/steps/small_numbers_table.h"
#include "records/steps/steps_down.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The steps to 1 of many numbers, followed side by side: a trajectory's jumps
// wait on each other (a load, a product, the next load) and its end on a load
// from a table of tens of megabytes, and the numbers of a batch interleave
// those waits. What StepsDownFrom gives one number at a time.
class StepsBatch {
public:
    static constexpr std::size_t kCapacity = 256;

    StepsBatch(const JumpTable& jumps, const SmallNumbersTable& smallNumbers) noexcept
        : jumps_(jumps), smallNumbers_(smallNumbers) {}

    bool Full() const noexcept { return count_ == kCapacity; }

    // n >= 1, which has become x >= 1 after `steps` steps; at most
    // kCapacity numbers before Drain.
    void Add(WideValue n, WideValue x, std::uint64_t steps) noexcept {
        numbers_[count_] = n;
        steps_[count_] = steps;
        starts_[count_] = x;
        ++count_;
    }

    // Calls visit(n, steps of n) for each number added since the last call,
    // in the order they were added, and empties the batch.
    template <class Visit>
    void Drain(Visit visit) {
        FollowSideBySide();
        for (std::size_t i = 0; i < count_; ++i) visit(numbers_[i], steps_[i]);
        count_ = 0;
    }

private:
    void FollowSideBySide();
    void LookUpEnds();

    const JumpTable& jumps_;
    const SmallNumbersTable& smallNumbers_;
    std::size_t count_ = 0;
    std::array<WideValue, kCapacity> numbers_;
    // Where each number's steps are taken from, and the steps taken to get
    // there; once followed, below the table's end.
    std::array<WideValue, kCapacity> starts_;
    std::array<std::uint64_t, kCapacity> steps_;
};
