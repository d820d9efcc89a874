#include "records/convergence/convergence_searcher.h"

#include "compute/big_number.h"

#include "records/convergence/glide_jump_table.h"
#include "records/convergence/glide_walk.h"
#include "records/residues/three_squared_sieve.h"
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
        const WideValue start = std::max(first, modulus);
        const WideValue firstA = start >> bits;
        const WideValue lastA = last >> bits;
        const std::uint64_t mask = sieve_.Modulus() - 1;
        for (WideValue a = firstA;; ++a) {
            const std::uint64_t low = a == firstA ? static_cast<std::uint64_t>(start) & mask : 0;
            const std::uint64_t high = a == lastA ? static_cast<std::uint64_t>(last) & mask : mask;
            SearchResidues(a, low, high);
            if (a == lastA) break;
        }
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
        return;
    }
    if (kept) found_.checksum += out.glide;
    Offer(n, out.glide, out.top);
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
    const std::vector<FollowedResidue>& followed = sieve_.Followed();
    const auto byResidue = [](const FollowedResidue& r, std::uint64_t x) { return r.residue < x; };
    const auto begin = std::lower_bound(followed.begin(), followed.end(), low, byResidue);
    const auto end = std::lower_bound(begin, followed.end(), high + 1, byResidue);
    // The k steps may be jumped when every value on them is known, and, for
    // the peak, within the bar.
    const bool jumpsWithinBar = !searchPeak_ || WithinPeakBar(a, sieve_.FollowedClimb());
    // Which of them the 3^2 sieve drops goes by each residue's class mod 9,
    // as good as random: a branch on it would be mispredicted every other
    // time. Each is copied to kept_ and counted only when kept.
    unsigned keptClasses = 0;
    for (unsigned s = 0; s < 9; ++s) keptClasses |= (ThreeSquaredKeeps((base9 + s) % 9) ? 1u : 0u) << s;
    std::size_t count = 0;
    for (auto r = begin; r != end; ++r) {
        kept_[count] = *r;
        count += (keptClasses >> r->residueMod9) & 1u;
        if (count == kept_.size()) {
            FollowKept(a, count, jumpsWithinBar);
            count = 0;
        }
    }
    FollowKept(a, count, jumpsWithinBar);
}

void ConvergenceSearcher::FollowKept(WideValue a, std::size_t count, bool jumpsWithinBar) {
    const FollowedResidue* const from = kept_.data();
    const FollowedResidue* const to = from + count;
    const bool jumping = (a << sieve_.Bits()) >= kJumpedNumbersFrom;
    if (searchPeak_) {
        jumping ? FollowResidues<true, true>(a, from, to, jumpsWithinBar)
                : FollowResidues<true, false>(a, from, to, jumpsWithinBar);
    } else {
        jumping ? FollowResidues<false, true>(a, from, to, jumpsWithinBar)
                : FollowResidues<false, false>(a, from, to, jumpsWithinBar);
    }
}

template <bool kPeak, bool kJump>
void ConvergenceSearcher::FollowResidues(WideValue a, const FollowedResidue* begin,
                                         const FollowedResidue* end, bool jumpsWithinBar) {
    const WideValue base = a << sieve_.Bits();
    const std::uint64_t stepLimit = GlideStepLimit(base + sieve_.Modulus() - 1);
    const GlideJumpTable& jumps = sieve_.Jumps();
    // The bar only rises within the block: jumps within the one at its
    // start stay within it. Without a bar, no jump for the peak.
    const WideValue quotientBound = kPeak && peakBar_ ? jumps.QuotientsWithin(widePeakBar_) : 0;
    std::uint64_t checksum = 0;
    for (const FollowedResidue* r = begin; r != end; ++r) {
        const WideValue n = base + r->residue;
        const bool jumpsSieve = jumpsWithinBar;
        WideValue x = jumpsSieve ? WideValue{sieve_.PowerOfThree(r->odd)} * a + r->offset : n;
        std::uint64_t steps = jumpsSieve ? sieve_.Bits() + r->odd : 0;
        if constexpr (kJump) JumpWhileAbove<kPeak>(jumps, n, quotientBound, stepLimit, x, steps);
        GlideClimb out;
        if (!FollowGlide<kPeak>(n, x, steps, jumpsSieve ? 0 : n, stepLimit, out)) [[unlikely]] {
            const ExactGlideClimb exact = FollowGlideExactly(n);
            checksum += exact.glide;
            OfferExactly(n, exact.glide, exact.top);
            continue;
        }
        checksum += out.glide;
        Offer(n, out.glide, out.top);
    }
    found_.checksum += checksum;
    found_.followed += static_cast<std::uint64_t>(end - begin);
}

// `top` bounds the values before n falls below itself (when the peak is
// searched).
void ConvergenceSearcher::Offer(WideValue n, std::uint64_t glide, WideValue top) {
    const bool longer = searchGlide_ && (!glideBar_ || glide > *glideBar_);
    const bool higher = searchPeak_ && (!peakBar_ || top > widePeakBar_);
    if (!longer && !higher) [[likely]] return;
    AddCandidate(n, glide);
}

void ConvergenceSearcher::OfferExactly(WideValue n, std::uint64_t glide, const BigValue& top) {
    const bool longer = searchGlide_ && (!glideBar_ || glide > *glideBar_);
    const bool higher = searchPeak_ && (!peakBar_ || TrajectoryPeak::Of(top) > *peakBar_);
    if (!longer && !higher) return;
    AddCandidate(n, glide);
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
    found_.candidates.push_back({n, std::move(figures.peak), figures.steps, glide});
}
