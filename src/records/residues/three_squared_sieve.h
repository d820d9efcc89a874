#pragma once

#include "compute/wide_value.h"

#include <cstdint>

// The numbers a smaller number beats on every kind of record, by n mod 9:
//
// n = 3m + 2 with m >= 1: 2m + 1 < n is odd, goes to 6m + 4 and then to
// 3m + 2 = n. So 2m + 1 takes two steps more than n to reach 1. Its values
// 6m + 4 and n are above 2m + 1, and n's values stay at least n > 2m + 1
// until n falls below itself, so 2m + 1 glides at least two steps longer
// than n; and its trajectory holds n's, so it climbs at least as high.
//
// n = 9m + 4 with m >= 1: 8m + 3 < n goes to 24m + 10, 12m + 5, 36m + 16,
// 18m + 8 and 9m + 4 = n, all above 8m + 3: it takes five steps more than n
// to reach 1, glides at least five steps longer and climbs at least as high.
//
// Together n mod 9 in {2, 4, 5, 8}: such an n sets no steps, peak or glide
// record. Of the odd numbers, the first so dropped are 5 = 3 + 2 and
// 13 = 9 + 4: m >= 1 for every odd n the rule drops.

// Whether the searches weigh n (n mod 9 = mod9), and whether the convergence
// checks take it into their checksum.
inline bool ThreeSquaredKeeps(unsigned mod9) noexcept {
    // 0, 1, 3, 6 and 7 of the nine residues mod 9.
    return ((0b011001011u >> mod9) & 1u) != 0;
}

// n % 9 without a 128-bit division: 2^64 = 7 (mod 9).
inline unsigned RemainderByNine(WideValue n) noexcept {
    const auto low = static_cast<std::uint64_t>(n);
    const auto high = static_cast<std::uint64_t>(n >> 64);
    return static_cast<unsigned>((low % 9 + 7 * (high % 9)) % 9);
}
