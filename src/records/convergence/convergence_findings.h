#pragma once

#include "compute/wide_value.h"
#include "records/values/record_candidate.h"

#include <cstdint>
#include <vector>

// What a convergence check of first .. last found. The checksum is the sum,
// mod 2^64, of the glides of the numbers n >= 2 of the block with n mod 9 in
// {0, 1, 3, 6, 7} (those the 3^2 sieve leaves, ThreeSquaredKeeps): a figure
// of each number alone, so the checksums of the blocks of any split of a
// range add up to the range's, and one that only whole trajectories give.
struct ConvergenceFindings {
    WideValue first = 0;
    WideValue last = 0;
    // In order of n: each number that set a running maximum of peak or of
    // glide (of the kinds searched) within the block, against the bars,
    // among the numbers the sieves leave. Merged in order against the
    // running bars, the blocks give the records exactly.
    std::vector<RecordCandidate> candidates;
    std::uint64_t checksum = 0;
    // Numbers covered (last - first + 1) and trajectories followed.
    std::uint64_t covered = 0;
    std::uint64_t followed = 0;
};
