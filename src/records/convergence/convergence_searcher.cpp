#include "records/convergence/convergence_searcher.h"

#include "compute/big_number.h"

#include "records/convergence/glide_jump_table.h"
#include "records/convergence/glide_walk.h"
#include "records/residues/three_squared_sieve.h"
#include "records/values/block_by_a.h"
#include "records/values/plain_trajectory.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>
#include <utility>

// What the search drops without following it, beside the residues whose
// glide the sieve knows (glide_sieve.cpp): n mod 9 in {2, 4, 5, 8}
// (three_squared_sieve.h). Every number the residue part of the search meets
// is at least 2^k >= 256, past 2, the one number the rule does not hold for.
//
// A residue whose numbers fall at a known step (their glide) and never
// pass a bound on the way: such an n is no glide record once the bar (the
// longest glide of smaller numbers known) is at least that glide. For the
// peak: if n's trajectory first falls to some m < n, its peak is the larger
// of the values before m (at most the bound) and peak(m), which a smaller
// number has; so once a smaller number's peak (the bar) is at least the
// bound, no peak of n beats every smaller one. A bar that lags behind the
// truth only drops less. The same holds of a followed number whose values
// until it falls below n stay within the bar: Offer drops it. So a walk
// need not see the values it knows to be within the bar (the sieve's k
// steps, the jumps of glide_jump_table.h): the top it reports then passes
// the bar exactly when the trajectory's does.

namespace {

// Below 2^57 the followed numbers' values mostly stay in 64 bits, where
// FollowGlide's runs cost less than a jump and the second loop exit that
// jumping adds; past it their climbs run into 128 bits, which jumps cross
// cheaper (convergence_benchmark).
constexpr WideValue kJumpedNumbersFrom = WideValue{1} << 57;

// value = a * perA + base, or nothing past 128 bits.
std::optional<WideValue> LinearIn(WideValue a, std::uint64_t perA, std::uint64_t base) noexcept {
    const WideValue most = ~WideValue{0};
    if (perA != 0 && a > (most - base) / perA) return std::nullopt;
    return a * perA + base;
}

void CheckSearchable(WideValue first, WideValue last) {
    const std::string range = DecimalText(first) + " .. " + DecimalText(last);
    if (first == 0)
        throw ERangeError("No convergence check of " + range + ": numbers begin at 1");
    if (first > last)
        throw ERangeError("No convergence check of " + range + ": it ends before it begins");
    if (last - first >= WideValue{UINT64_MAX})
        throw ERangeError("No convergence check of " + range +
                          ": a block holds fewer than 2^64 numbers");
}

}  // namespace

ConvergenceFindings ConvergenceSearcher::Search(WideValue first, WideValue last,
                                                const RunningRecords& knownBefore,
                                                const RecordKinds& kinds) {
    CheckSearchable(first, last);
    searchPeak_ = kinds.peak;
    searchGlide_ = kinds.glide;
    peakBar_.reset();
    if (knownBefore.peak != TrajectoryPeak{}) peakBar_ = knownBefore.peak;
    // A bar held to 128 bits (all ones past them): a bound that errs only low.
    widePeakBar_ = peakBar_ ? peakBar_->AtMostWide() : 0;
    glideBar_.reset();
    if (knownBefore.glide != 0) glideBar_ = knownBefore.glide;
    SetHurdles();
    passed_.clear();
    found_ = ConvergenceFindings{first, last, {}, 0, static_cast<std::uint64_t>(last - first) + 1, 0};
    if (last == ~WideValue{0}) {
        // 2^128 - 1 is the one number whose n + 1 (which a run of odd steps
        // takes) does not fit 128 bits: alone, the plain walk hands it to the
        // exact one.
        if (first < last) SearchRange(first, last - 1);
        SearchNumberPlainly(last);
    } else {
        SearchRange(first, last);
    }
    return std::move(found_);
}

void ConvergenceSearcher::SearchRange(WideValue first, WideValue last) {
    const unsigned bits = sieve_.Bits();
    const WideValue modulus = sieve_.Modulus();
    if (first < modulus) {
        // Below 2^k the residues' arguments need not hold (the trajectory
        // may reach 1, or fall, within the k steps): plainly.
        SearchPlainly(first, std::min(last, modulus - 1));
    }
    if (last >= modulus) {
        const std::uint64_t mask = modulus - 1;
        ForEachA({std::max(first, modulus), last}, bits, 0, [this, mask](WideValue a, Block part) {
            SearchResidues(a, static_cast<std::uint64_t>(part.first) & mask,
                           static_cast<std::uint64_t>(part.last) & mask);
        });
    }
}

void ConvergenceSearcher::SearchPlainly(WideValue first, WideValue last) {
    for (WideValue n = first;; ++n) {
        SearchNumberPlainly(n);
        if (n == last) break;
    }
}

// Every number followed, none dropped: the figures of each alone decide.
void ConvergenceSearcher::SearchNumberPlainly(WideValue n) {
    ++found_.followed;
    if (n == 1) {
        // 1 has no glide and peak 1.
        if (searchPeak_ && (!peakBar_ || *peakBar_ < TrajectoryPeak(1))) AddCandidate(1, 0);
        return;
    }
    const bool kept = ThreeSquaredKeeps(RemainderByNine(n));
    GlideClimb out;
    if (!FollowGlide<true>(n, n, 0, n, GlideStepLimit(n), out)) {
        const ExactGlideClimb exact = FollowGlideExactly(n);
        if (kept) found_.checksum += exact.glide;
        OfferExactly(n, exact.glide, exact.top);
    } else {
        if (kept) found_.checksum += out.glide;
        Offer(n, out.glide, out.top);
    }
    SettlePassed();
}

bool ConvergenceSearcher::WithinPeakBar(WideValue a, ClimbBound climb) const {
    if (!peakBar_) return false;
    const std::optional<WideValue> value = LinearIn(a, climb.perA, climb.base);
    if (!value) return TrajectoryPeak::Of(BigValueOf(BigNumber(a) * climb.perA + climb.base)) <= *peakBar_;
    return *value <= widePeakBar_;
}

// Whether the numbers of the determined residues of a * 2^k + (0 .. 2^k - 1)
// may all be dropped, and the followed ones jumped without leaving 128 bits.
bool ConvergenceSearcher::SievesAll(WideValue a) const {
    if (!LinearIn(a, sieve_.LargestMultiplier(), sieve_.LargestOffset())) return false;
    if (searchGlide_ && !(glideBar_ && sieve_.LongestDeterminedGlide() <= *glideBar_)) return false;
    return !searchPeak_ || WithinPeakBar(a, sieve_.DeterminedClimb());
}

// The followed residues of one a are taken class by class mod 9, not in
// order of n: each class is kept or dropped whole by the 3^2 sieve, so that
// no branch decides it number by number (as good as random, it would be
// mispredicted every other time). Out of order, a number may only be weighed
// against the bars as they stood when the a began (a larger n that raised
// them would hide a smaller one that beats every number below it): those
// that pass them are settled in order of n when the a is done.
void ConvergenceSearcher::SearchResidues(WideValue a, std::uint64_t low, std::uint64_t high) {
    const WideValue base = a << sieve_.Bits();
    if (!SievesAll(a)) {
        // Too low a bar for the sieve (near the start of a search, or of one
        // told nothing of the numbers before it): plainly.
        SearchPlainly(base + low, base + high);
        return;
    }
    const auto base9 = RemainderByNine(base);
    found_.checksum += sieve_.DeterminedGlideSum(low, high, base9);
    const FollowingA following = FollowingOf(a);
    for (unsigned s = 0; s < 9; ++s) {
        if (ThreeSquaredKeeps((base9 + s) % 9)) FollowClass(following, sieve_.FollowedOfClass(s, low, high));
    }
    SettlePassed();
}

ConvergenceSearcher::FollowingA ConvergenceSearcher::FollowingOf(WideValue a) const {
    FollowingA following;
    following.base = a << sieve_.Bits();
    following.stepLimit = GlideStepLimit(following.base + sieve_.Modulus() - 1);
    following.jumpsSieve = !searchPeak_ || WithinPeakBar(a, sieve_.FollowedClimb());
    // For the peak, jumps stay within the bar (none without one).
    following.jumpBound =
        sieve_.Jumps().JumpBound(searchPeak_ ? std::optional(peakBar_ ? widePeakBar_ : 0) : std::nullopt);
    // Past the largest 3^j of a followed residue the multiples may wrap
    // around 128 bits; no residue reads them (SievesAll).
    WideValue multiple = a;
    for (unsigned j = 0; j <= sieve_.Bits(); ++j) {
        following.multiplesOfA[j] = multiple;
        multiple *= 3;
    }
    return following;
}

void ConvergenceSearcher::FollowClass(const FollowingA& following,
                                      std::span<const FollowedResidue> residues) {
    const bool jumping = following.base >= kJumpedNumbersFrom;
    if (searchPeak_) {
        jumping ? FollowResidues<true, true>(following, residues)
                : FollowResidues<true, false>(following, residues);
    } else {
        jumping ? FollowResidues<false, true>(following, residues)
                : FollowResidues<false, false>(following, residues);
    }
}

template <bool kPeak, bool kJump>
void ConvergenceSearcher::FollowResidues(const FollowingA& following,
                                         std::span<const FollowedResidue> residues) {
    const GlideJumpTable& jumps = sieve_.Jumps();
    const unsigned bits = sieve_.Bits();
    std::uint64_t checksum = 0;
    for (const FollowedResidue& r : residues) {
        const WideValue n = following.base + r.residue;
        const bool jumpsSieve = following.jumpsSieve;
        WideValue x = jumpsSieve ? following.multiplesOfA[r.odd] + r.offset : n;
        std::uint64_t steps = jumpsSieve ? bits + r.odd : 0;
        if constexpr (kJump) {
            // Fell within the jumps: every value passed within the bar.
            if (JumpToFall<GlideSieve::kJumpBits>(jumps, n, following.jumpBound, following.stepLimit, x,
                                                  steps)) {
                checksum += steps;
                Offer(n, steps, jumpsSieve ? 0 : n);
                continue;
            }
        }
        GlideClimb out;
        if (!FollowGlide<kPeak>(n, x, steps, jumpsSieve ? 0 : n, following.stepLimit, out)) [[unlikely]] {
            const ExactGlideClimb exact = FollowGlideExactly(n);
            checksum += exact.glide;
            OfferExactly(n, exact.glide, exact.top);
            continue;
        }
        checksum += out.glide;
        Offer(n, out.glide, out.top);
    }
    found_.checksum += checksum;
    found_.followed += residues.size();
}

// With neither kind searched nothing passes; without a bar everything of
// its kind does (a glide is at least 1 and a top at least n past 1, or a
// value past the sieve's k steps).
void ConvergenceSearcher::SetHurdles() noexcept {
    glideHurdle_ = !searchGlide_ ? UINT64_MAX : glideBar_ ? *glideBar_ : 0;
    peakHurdle_ = !searchPeak_ ? ~WideValue{0} : peakBar_ ? widePeakBar_ : 0;
}

// `top` bounds the values before n falls below itself (when the peak is
// searched).
void ConvergenceSearcher::Offer(WideValue n, std::uint64_t glide, WideValue top) {
    if (PassesHurdles(glide, top)) [[unlikely]] passed_.push_back({n, glide, top, false});
}

void ConvergenceSearcher::OfferExactly(WideValue n, std::uint64_t glide, const BigValue& top) {
    const bool longer = searchGlide_ && (!glideBar_ || glide > *glideBar_);
    const bool higher = searchPeak_ && (!peakBar_ || TrajectoryPeak::Of(top) > *peakBar_);
    if (longer || higher) passed_.push_back({n, glide, ~WideValue{0}, true});
}

// In order of n, each against the bars the ones before it left.
void ConvergenceSearcher::SettlePassed() {
    if (passed_.empty()) [[likely]] return;
    std::sort(passed_.begin(), passed_.end(), [](const Passed& x, const Passed& y) { return x.n < y.n; });
    for (const Passed& passed : passed_) {
        if (passed.topPastWide || PassesHurdles(passed.glide, passed.top)) AddCandidate(passed.n, passed.glide);
    }
    passed_.clear();
}

// A candidate comes with all its figures, followed to 1 once here, whichever
// kind it may set.
void ConvergenceSearcher::AddCandidate(WideValue n, std::uint64_t glide) {
    TrajectoryFigures figures = PlainTrajectory(n);
    const bool longer = searchGlide_ && n >= 2 && (!glideBar_ || glide > *glideBar_);
    const bool higher = searchPeak_ && (!peakBar_ || figures.peak > *peakBar_);
    if (!longer && !higher) return;
    if (longer) glideBar_ = glide;
    if (higher) {
        peakBar_ = figures.peak;
        widePeakBar_ = figures.peak.AtMostWide();
    }
    SetHurdles();
    found_.candidates.push_back({n, std::move(figures.peak), figures.steps, glide});
}
