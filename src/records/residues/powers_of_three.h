#pragma once

#include <array>
#include <cstdint>

// 3^0 .. 3^40, every power of three within 64 bits: the multipliers 3^j of
// the maps a residue's first steps make (n -> 3^j * a + c), and of a run of
// odd steps taken at once.
inline constexpr unsigned kLargestPowerOfThree = 40;
inline constexpr std::array<std::uint64_t, kLargestPowerOfThree + 1> kPowersOfThree = [] {
    std::array<std::uint64_t, kLargestPowerOfThree + 1> powers{};
    powers[0] = 1;
    for (unsigned j = 1; j <= kLargestPowerOfThree; ++j) powers[j] = 3 * powers[j - 1];
    return powers;
}();
