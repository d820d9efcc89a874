#pragma once

#include "records/steps/steps_batch.h"
#include "records/steps/steps_tables.h"
#include "records/values/block.h"
#include "records/values/record_candidate.h"

#include <array>
#include <cstdint>
#include <vector>

// Searches blocks for steps record candidates: sieves the numbers that a
// smaller number provably beats, follows the trajectories of the others and
// reports those that set a running maximum of steps within the block, with
// their exact figures. One per worker thread or process; the tables it reads
// are shared and never written.
class StepsSearcher {
public:
    explicit StepsSearcher(const StepsTables& tables);

    // The block lies within 1 .. 2^128 - 1; ERangeError for one that begins
    // at 0 or ends before it begins.
    BlockCandidates Search(Block block);

private:
    void SearchStepsOfSmallNumbers(Block part);
    void SearchStepsOfResidues(Block part);
    void FollowResidues(WideValue a, std::size_t count);
    void Follow(WideValue n, WideValue x, std::uint64_t steps);
    void OfferFollowed();
    void OfferSteps(WideValue n, std::uint64_t steps);

    StepsTables tables_;
    StepsBatch followed_;
    // Per block:
    std::vector<WideValue> leaders_;
    std::uint64_t mostSteps_ = 0;
    bool anySteps_ = false;
    std::uint64_t computed_ = 0;
    // The residues below 2^k (k <= 32) of one a the 3^2 sieve keeps, gathered
    // before they are followed.
    std::array<std::uint32_t, 1024> keptResidues_;
};
