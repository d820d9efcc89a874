#pragma once

#include "compute/small_numbers.h"

#include <cstdint>

// The steps to 1 of every number below 2^bits, where the searched
// trajectories end once they fall under it.
class SmallNumbersTable {
public:
    // ERangeError for bits outside 2..28.
    explicit SmallNumbersTable(unsigned bits) : bits_(bits), steps_(EndFor(bits)) {}

    unsigned Bits() const noexcept { return bits_; }
    // The first number the table does not hold.
    std::uint64_t End() const noexcept { return std::uint64_t{1} << bits_; }
    // Steps of 1 <= x < End().
    std::uint32_t Steps(std::uint64_t x) const noexcept { return steps_[x].steps; }
    // Asks the memory for x's entry ahead of Steps(x), 1 <= x < End().
    void Prefetch(std::uint64_t x) const noexcept { __builtin_prefetch(&steps_[x]); }

private:
    // 0, which the table refuses, for bits out of range.
    static std::uint64_t EndFor(unsigned bits) noexcept {
        return bits < 2 || bits > 28 ? 0 : std::uint64_t{1} << bits;
    }

    unsigned bits_;
    SmallNumbers<SmallNumberSteps> steps_;
};
