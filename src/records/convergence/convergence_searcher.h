#pragma once

#include "records/convergence/convergence_findings.h"
#include "records/convergence/glide_sieve.h"
#include "records/values/record_kinds.h"
#include "records/values/running_records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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
    // What the followed numbers n = a * 2^k + r of one a share.
    struct FollowingA {
        WideValue base = 0;  // a * 2^k
        std::uint64_t stepLimit = 0;
        // Whether the k steps are jumped to 3^j * a + offset (their values
        // known, and within the peak bar when the peak is searched).
        bool jumpsSieve = false;
        // JumpToFall's bound on the values it jumps from.
        WideValue jumpBound = 0;
        // 3^j * a for j up to k.
        std::array<WideValue, GlideSieve::kLargestBits + 1> multiplesOfA{};
    };
    // A number that passed the bars as they stood when its a began.
    struct Passed {
        WideValue n;
        std::uint64_t glide;
        WideValue top;
        // Its top past 128 bits, weighed by AddCandidate alone.
        bool topPastWide;
    };

    void SearchRange(WideValue first, WideValue last);
    void SearchPlainly(WideValue first, WideValue last);
    void SearchNumberPlainly(WideValue n);
    void SearchResidues(WideValue a, std::uint64_t low, std::uint64_t high);
    FollowingA FollowingOf(WideValue a) const;
    void FollowClass(const FollowingA& following, std::span<const FollowedResidue> residues);
    template <bool kPeak, bool kJump>
    void FollowResidues(const FollowingA& following, std::span<const FollowedResidue> residues);
    bool SievesAll(WideValue a) const;
    bool WithinPeakBar(WideValue a, ClimbBound climb) const;
    void SetHurdles() noexcept;
    bool PassesHurdles(std::uint64_t glide, WideValue top) const noexcept {
        return glide > glideHurdle_ || top > peakHurdle_;
    }
    void Offer(WideValue n, std::uint64_t glide, WideValue top);
    void OfferExactly(WideValue n, std::uint64_t glide, const BigValue& top);
    void SettlePassed();
    void AddCandidate(WideValue n, std::uint64_t glide);

    const GlideSieve& sieve_;
    // Per block:
    bool searchPeak_ = false;
    bool searchGlide_ = false;
    std::optional<TrajectoryPeak> peakBar_;
    // peakBar_ held to 128 bits (all ones past them), 0 when none.
    WideValue widePeakBar_ = 0;
    std::optional<std::uint64_t> glideBar_;
    // The bars as one compare each: a glide above glideHurdle_ or a top
    // above peakHurdle_ may set a record of a kind searched.
    std::uint64_t glideHurdle_ = 0;
    WideValue peakHurdle_ = 0;
    std::vector<Passed> passed_;
    ConvergenceFindings found_;
};
