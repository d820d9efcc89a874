#pragma once

#include <cstdint>
#include <vector>

// The steps to 1 of every number below 2^bits, where the searched
// trajectories end once they fall under it.
class SmallNumbersTable {
public:
    explicit SmallNumbersTable(unsigned bits);

    unsigned Bits() const noexcept { return bits_; }
    // The first number the table does not hold.
    std::uint64_t End() const noexcept { return std::uint64_t{1} << bits_; }
    // Steps of 1 <= x < End().
    std::uint32_t Steps(std::uint64_t x) const noexcept { return steps_[x]; }

private:
    unsigned bits_;
    std::vector<std::uint16_t> steps_;
};
