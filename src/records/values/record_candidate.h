#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"
#include "records/values/block.h"

#include <cstdint>
#include <vector>

// A number that may set a record, with its full trajectory figures: the glide
// is the steps until the trajectory first falls below n, 0 for n = 1.
struct RecordCandidate {
    WideValue n;
    TrajectoryPeak peak;
    std::uint64_t steps;
    std::uint64_t glide = 0;

    friend bool operator==(const RecordCandidate&, const RecordCandidate&) = default;
};

// What a searcher found in one block: in order of n, every number that set a
// running maximum of a kind searched within the block among the numbers the
// sieves left, so that merging blocks in order gives the records exactly.
// `computed` counts the numbers whose trajectory was actually followed; the
// checksum is the block's share of the search's (work_checksum.h).
struct BlockCandidates {
    Block block{0, 0};
    std::vector<RecordCandidate> candidates;
    std::uint64_t computed = 0;
    std::uint64_t checksum = 0;

    friend bool operator==(const BlockCandidates&, const BlockCandidates&) = default;
};
