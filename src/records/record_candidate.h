#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"
#include "records/block.h"

#include <cstddef>
#include <cstdint>
#include <span>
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

// The bytes another process receives: little-endian 64-bit words, first and
// last (two words each, the low one first), computed, the checksum, the number
// of candidates, then per candidate n (two words), the peak
// (little_endian_words.h), steps and glide. The same on every machine.
std::vector<std::byte> Serialize(const BlockCandidates& found);
// The BlockCandidates those bytes stand for; ERangeError for bytes that are
// not such a message (short, long or inconsistent).
BlockCandidates Deserialize(std::span<const std::byte> bytes);
