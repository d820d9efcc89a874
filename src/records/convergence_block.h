#pragma once

#include "compute/big_value.h"
#include "compute/wide_value.h"

#include <cstdint>
#include <optional>
#include <vector>

// Which records a convergence check looks for on the way.
// With neither, the check proves and sums alone (work_checksum.h).
enum class ConvergenceKinds { kNeither = 0, kPeak = 1, kGlide = 2, kPeakAndGlide = 3 };

inline bool Includes(ConvergenceKinds kinds, ConvergenceKinds kind) noexcept {
    return (static_cast<int>(kinds) & static_cast<int>(kind)) != 0;
}

// What is known of the numbers below a block: the highest peak and the
// longest glide among them, or nothing. A bar may lag behind the truth (a
// lower bound still gives the records exactly, at the cost of more
// candidates), never run ahead of it.
struct ConvergenceBars {
    std::optional<BigValue> peak;
    std::optional<std::uint64_t> glide;
};

// A number that set a running maximum within its block, with its exact
// figures: the highest value of its trajectory (n included) and its glide,
// the steps (each 3x + 1 and each halving one) until the trajectory first
// falls below n; 0 for n = 1, which has none.
struct ConvergenceCandidate {
    WideValue n;
    BigValue peak;
    std::uint64_t glide;

    friend bool operator==(const ConvergenceCandidate&, const ConvergenceCandidate&) = default;
};

// What a convergence check of first .. last found. The checksum is the sum,
// mod 2^64, of the glides of the numbers n >= 2 of the block with n mod 9 in
// {0, 1, 3, 6, 7} (those the 3^2 sieve leaves, ThreeSquaredKeeps): a figure
// of each number alone, so the checksums of the blocks of any split of a
// range add up to the range's, and one that only whole trajectories give.
struct ConvergenceBlock {
    WideValue first = 0;
    WideValue last = 0;
    // In order of n: each number that set a running maximum of peak or of
    // glide (of the kinds searched) within the block, against the bars,
    // among the numbers the sieves leave. Merged in order against the
    // running bars, the blocks give the records exactly.
    std::vector<ConvergenceCandidate> candidates;
    std::uint64_t checksum = 0;
    // Numbers covered (last - first + 1) and trajectories followed.
    std::uint64_t covered = 0;
    std::uint64_t followed = 0;
};
