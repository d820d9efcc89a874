#include "records/block_searcher.h"

#include "platform/rtl/exceptions.h"
#include "records/plain_trajectory.h"
#include "records/steps_down.h"

#include <algorithm>
#include <string>

// What the sieves drop, beside the residues of residue_sieve.cpp and the even
// numbers' steps, which the merger knows (record_merger.h):
//
// n = 3m + 2 with m >= 1 (n >= 5): 2m + 1 is odd, so it goes to 6m + 4 and
// then to 3m + 2 = n. The smaller number 2m + 1 therefore takes two steps more
// than n: n sets no steps record.

namespace {

// n % 3 without a 128-bit division: 2^64 = 1 (mod 3).
unsigned RemainderByThree(WideValue n) noexcept {
    const auto low = static_cast<std::uint64_t>(n);
    const auto high = static_cast<std::uint64_t>(n >> 64);
    return static_cast<unsigned>((low % 3 + high % 3) % 3);
}

bool IsThreeMPlusTwo(WideValue n) {
    return n >= 5 && RemainderByThree(n) == 2;
}

// The same for n = base + residue, base's remainder known and n past 5: the
// residue loops' test, without a 128-bit remainder per number.
bool IsThreeMPlusTwo(unsigned baseRemainder, std::uint32_t residue) {
    return (baseRemainder + residue % 3) % 3 == 2;
}

// The residue maps' products m * a + c fit 128 bits while a does 64 (m and c
// are below 2^64); past that (numbers past 2^(64 + k)) the searcher starts
// from n itself.
bool MapsFit(WideValue a) noexcept {
    return (a >> 64) == 0;
}

// The first and past-the-last index of the residues of `residues` that put
// a * 2^k + residue inside `part`, for a = part.first >> k = part.last >> k.
template <class Residues, class ResidueOf>
std::pair<std::size_t, std::size_t> ResiduesInside(const Residues& residues, Block part,
                                                   std::uint64_t modulus, ResidueOf residueOf) {
    const std::uint64_t low = static_cast<std::uint64_t>(part.first) & (modulus - 1);
    const std::uint64_t high = static_cast<std::uint64_t>(part.last) & (modulus - 1);
    const auto begin = std::partition_point(residues.begin(), residues.end(),
                                            [&](const auto& r) { return residueOf(r) < low; });
    const auto end = std::partition_point(begin, residues.end(),
                                          [&](const auto& r) { return residueOf(r) <= high; });
    return {static_cast<std::size_t>(begin - residues.begin()),
            static_cast<std::size_t>(end - residues.begin())};
}

// Calls visit(a, part of the block with that a) for each a the block covers,
// from `fromA` on.
template <class Visit>
void ForEachA(Block block, unsigned bits, WideValue fromA, Visit visit) {
    const WideValue firstA = std::max(block.first >> bits, fromA);
    const WideValue lastA = block.last >> bits;
    const WideValue lowBits = (WideValue{1} << bits) - 1;
    for (WideValue a = firstA; a <= lastA; ++a) {
        const WideValue begin = std::max(block.first, a << bits);
        const WideValue end = std::min(block.last, (a << bits) + lowBits);
        visit(a, Block{begin, end});
    }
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

BlockSearcher::BlockSearcher(const SearchTables& tables) : tables_(tables) {}

BlockCandidates BlockSearcher::Search(Block block) {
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
    BlockCandidates found{block, {}, computed_};
    found.candidates.reserve(leaders_.size());
    for (const WideValue n : leaders_) {
        const TrajectoryFigures figures = PlainTrajectory(n);
        found.candidates.push_back({n, figures.peak, figures.steps});
    }
    return found;
}

void BlockSearcher::OfferSteps(WideValue n, std::uint64_t steps) {
    if (anySteps_ && steps <= mostSteps_) return;
    anySteps_ = true;
    mostSteps_ = steps;
    leaders_.push_back(n);
}

// The part lies below 2^k, within 64 bits.
void BlockSearcher::SearchStepsOfSmallNumbers(Block part) {
    const auto last = static_cast<std::uint64_t>(part.last);
    for (auto n = static_cast<std::uint64_t>(part.first); n <= last; ++n) {
        if (n % 2 == 0 || IsThreeMPlusTwo(n)) continue;
        ++computed_;
        OfferSteps(n, StepsDownFrom(n, tables_.jumps, tables_.smallNumbers));
    }
}

void BlockSearcher::SearchStepsOfResidues(Block large) {
    const ResidueSieve& sieve = tables_.sieve;
    const std::vector<ResidueMap>& residues = sieve.StepsResidues();
    ForEachA(large, sieve.Bits(), 1, [&](WideValue a, Block part) {
        const auto [begin, end] = ResiduesInside(residues, part, sieve.Modulus(),
                                                 [](const ResidueMap& r) { return r.residue; });
        const WideValue base = a << sieve.Bits();
        const unsigned baseRemainder = RemainderByThree(base);
        const bool mapsFit = MapsFit(a);
        for (std::size_t i = begin; i < end; ++i) {
            const ResidueMap& r = residues[i];
            if (IsThreeMPlusTwo(baseRemainder, r.residue)) continue;
            const WideValue n = base + r.residue;
            ++computed_;
            if (mapsFit) [[likely]] {
                const WideValue x = WideValue{r.multiplier} * static_cast<std::uint64_t>(a) + r.offset;
                OfferSteps(n, r.steps + StepsDownFrom(x, tables_.jumps, tables_.smallNumbers));
            } else {
                OfferSteps(n, StepsDownFrom(n, tables_.jumps, tables_.smallNumbers));
            }
        }
    });
}
