#include "records/steps/steps_searcher.h"

#include "platform/rtl/exceptions.h"
#include "records/residues/three_squared_sieve.h"
#include "records/values/block_by_a.h"
#include "records/values/plain_trajectory.h"

#include <algorithm>
#include <string>

// What the sieves drop, beside the residues of residue_sieve.cpp and the even
// numbers' steps, which the merger knows (record_merger.h): the odd n with
// n mod 9 in {2, 4, 5, 8}, which a smaller number beats
// (three_squared_sieve.h).

namespace {

// The residue maps' products 3^j * a + c fit 128 bits while a does 64 (3^j
// and c are below 2^64); past that (numbers past 2^(64 + k)) the searcher
// starts from n itself.
bool MapsFit(WideValue a) noexcept {
    return (a >> 64) == 0;
}

// 0's trajectory never reaches 1: a block from 0 would never end.
void CheckSearchable(Block block) {
    const std::string range = DecimalText(block.first) + " .. " + DecimalText(block.last);
    if (block.first == 0)
        throw ERangeError("No search of the block " + range + ": numbers begin at 1");
    if (block.first > block.last)
        throw ERangeError("No search of the block " + range + ": it ends before it begins");
}

}  // namespace

StepsSearcher::StepsSearcher(const StepsTables& tables)
    : tables_(tables), followed_(tables.jumps, tables.smallNumbers) {}

BlockCandidates StepsSearcher::Search(Block block) {
    CheckSearchable(block);
    leaders_.clear();
    anySteps_ = false;
    mostSteps_ = 0;
    computed_ = 0;
    const WideValue modulus = tables_.sieve.Modulus();
    if (block.first < modulus) {
        // Below 2^k a trajectory may reach 1 within the k steps, where the
        // residues' arguments do not hold: these numbers are searched plainly.
        SearchStepsOfSmallNumbers({block.first, std::min(block.last, modulus - 1)});
    }
    if (block.last >= modulus) {
        SearchStepsOfResidues({std::max(block.first, modulus), block.last});
    }
    OfferFollowed();
    BlockCandidates found{block, {}, computed_};
    found.candidates.reserve(leaders_.size());
    for (const WideValue n : leaders_) {
        const TrajectoryFigures figures = PlainTrajectory(n);
        found.candidates.push_back({n, figures.peak, figures.steps});
    }
    return found;
}

// n has become x after `steps` steps.
void StepsSearcher::Follow(WideValue n, WideValue x, std::uint64_t steps) {
    ++computed_;
    followed_.Add(n, x, steps);
    if (followed_.Full()) OfferFollowed();
}

void StepsSearcher::OfferFollowed() {
    followed_.Drain([this](WideValue n, std::uint64_t steps) { OfferSteps(n, steps); });
}

void StepsSearcher::OfferSteps(WideValue n, std::uint64_t steps) {
    if (anySteps_ && steps <= mostSteps_) return;
    anySteps_ = true;
    mostSteps_ = steps;
    leaders_.push_back(n);
}

// The part lies below 2^k, within 64 bits.
void StepsSearcher::SearchStepsOfSmallNumbers(Block part) {
    const auto last = static_cast<std::uint64_t>(part.last);
    for (auto n = static_cast<std::uint64_t>(part.first); n <= last; ++n) {
        if (n % 2 == 0 || !ThreeSquaredKeeps(static_cast<unsigned>(n % 9))) continue;
        Follow(n, n, 0);
    }
}

void StepsSearcher::SearchStepsOfResidues(Block large) {
    const ResidueSieve& sieve = tables_.sieve;
    ForEachA(large, sieve.Bits(), 1, [&](WideValue a, Block part) {
        const unsigned baseRemainder = RemainderByNine(a << sieve.Bits());
        const std::uint64_t mask = sieve.Modulus() - 1;
        // Which kept residue the 3^2 sieve drops is as good as random: a
        // branch on it would be mispredicted every other time, and stall the
        // maps' loads behind it. Each is written to the batch and counted
        // only when kept.
        std::size_t count = 0;
        sieve.ForEachKept(static_cast<std::uint64_t>(part.first) & mask,
                          static_cast<std::uint64_t>(part.last) & mask, [&](std::uint64_t residue) {
                              keptResidues_[count] = static_cast<std::uint32_t>(residue);
                              count += ThreeSquaredKeeps((baseRemainder + residue % 9) % 9) ? 1 : 0;
                              if (count == keptResidues_.size()) {
                                  FollowResidues(a, count);
                                  count = 0;
                              }
                          });
        FollowResidues(a, count);
    });
}

// The first `count` of keptResidues_, each a residue of a * 2^k + residue.
void StepsSearcher::FollowResidues(WideValue a, std::size_t count) {
    const ResidueSieve& sieve = tables_.sieve;
    const WideValue base = a << sieve.Bits();
    const auto lowA = static_cast<std::uint64_t>(a);
    if (!MapsFit(a)) [[unlikely]] {
        for (std::size_t i = 0; i < count; ++i) {
            const WideValue n = base + keptResidues_[i];
            Follow(n, n, 0);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ResidueMap map = sieve.Maps().Of(keptResidues_[i]);
        Follow(base + keptResidues_[i], WideValue{map.multiplier} * lowA + map.offset, map.steps);
    }
}
