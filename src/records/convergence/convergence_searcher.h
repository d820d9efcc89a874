#pragma once

#include "records/convergence/convergence_findings.h"
#include "records/convergence/glide_sieve.h"
#include "records/values/record_kinds.h"
#include "records/values/running_records.h"

#include <array>
#include <cstdint>

// Checks that every number of a block falls below itself and reports the
// peak and glide record candidates on the way. Most numbers fall within the
// sieve's k steps, their glide known from their residue; the 3^2 sieve drops
// those a smaller number beats; the rest are followed until they fall, far
// up by the jumps of glide_jump_table.h first. One per thread; the sieve it
// reads is shared and never written.
class ConvergenceSearcher {
public:
    explicit ConvergenceSearcher(const GlideSieve& sieve) noexcept : sieve_(sieve) {}

    // 1 <= first <= last and fewer than 2^64 numbers, else ERangeError.
    // `knownBefore` is what is known of the numbers below the block, its
    // peak and glide the bars (none while 0); a bar may lag behind the truth
    // (the records still come out exact, at the cost of more candidates),
    // never run ahead of it. The peak and glide of `kinds` are searched;
    // with neither, the check proves and sums alone (work_checksum.h).
    ConvergenceFindings Search(WideValue first, WideValue last, const RunningRecords& knownBefore,
                               const RecordKinds& kinds);

private:
    void SearchRange(WideValue first, WideValue last);
    void SearchPlainly(WideValue first, WideValue last);
    void SearchNumberPlainly(WideValue n);
    void SearchResidues(WideValue a, std::uint64_t low, std::uint64_t high);
    void FollowKept(WideValue a, std::size_t count, bool jumpsWithinBar);
    template <bool kPeak, bool kJump>
    void FollowResidues(WideValue a, const FollowedResidue* begin, const FollowedResidue* end,
                        bool jumpsWithinBar);
    bool SievesAll(WideValue a) const;
    bool WithinPeakBar(WideValue a, ClimbBound climb) const;
    void Offer(WideValue n, std::uint64_t glide, WideValue top);
    void OfferExactly(WideValue n, std::uint64_t glide, const BigValue& top);
    void AddCandidate(WideValue n, std::uint64_t glide);

    const GlideSieve& sieve_;
    // Per block:
    bool searchPeak_ = false;
    bool searchGlide_ = false;
    std::optional<TrajectoryPeak> peakBar_;
    // peakBar_ held to 128 bits (all ones past them), 0 when none.
    WideValue widePeakBar_ = 0;
    std::optional<std::uint64_t> glideBar_;
    ConvergenceFindings found_;
    // The followed residues of one a that the 3^2 sieve keeps, gathered
    // before they are followed.
    std::array<FollowedResidue, 1024> kept_;
};
