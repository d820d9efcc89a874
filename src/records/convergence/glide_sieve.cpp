#include "records/convergence/glide_sieve.h"

#include "compute/wide_value.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>
#include <utility>

// The residues are walked bit by bit as in residue_paths.h: knowing the low
// t bits r_t of r, n = a_t * 2^t + r_t is 3^j * a_t + c_t after t steps, and
// a_t = a * 2^(k - t) + (r >> t) >= 2^(k - t) for every a >= 1.
//
// When n falls below itself. n's value after step t is below n exactly when
// f(a_t) = (2^t - 3^j) * a_t + r_t - c_t > 0, a line in a_t. Over the a_t >= 2^(k - t)
// of the residues that share r_t, for k <= 32, either every number falls at
// step t ("every") or none does ("none"):
//   - 2^t < 3^j: none falls. c_t is r_t's own value after the t steps,
//     (3^j * r_t + e_t) / 2^t with e_t >= 0, so c_t >= r_t and f < 0.
//   - 2^t > 3^j: every number falls. e_t = sum over the j odd steps, the
//     i-th at step s_i, of 3^(j-1-i) * 2^(s_i), and t - s_i >= j - i (the
//     odd steps from the i-th on come at or after it), so e_t / 2^t <=
//     sum over m < j of 3^m / 2^(m+1) = (3/2)^j - 1; and c_t - r_t =
//     r_t * (3^j / 2^t - 1) + e_t / 2^t < (3/2)^j - 1. So f(a_t) >
//     (2^t - 3^j) - ((3/2)^j - 1) >= 0 for a_t >= 1, because 2^t - 3^j >=
//     (3/2)^j - 1 for every t <= 32 and j with 3^j < 2^t (checked one by one
//     in the tests; 2^8 - 3^5 = 13 against 6.6 comes nearest). Past 32 bits
//     this last step would need a proof of its own.
// A residue whose steps before t are all "none" and whose step t is "every"
// has, for every a >= 1, its first value below n right after step t. That
// step is a halving (a (3x + 1) / 2 step, and the 3x + 1 inside it, only
// climb), so in ordinary steps, each 3x + 1 and each halving one, the glide
// is t + j. A residue that reaches step k with "none" at every step has no
// value below n in the k steps: the search may jump to 3^j * a + c_k and
// count k + j steps.
//
namespace {

// Whether every number of the path falls at its last step; else none does
// (see the top of this file). Only the slope decides; the line at the
// lowest a_t is the proof's, whose last step the test EveryPathFallsOrNone checks.
constexpr auto EveryFallsAt = [](const ResiduePath& path) {
    return (std::uint64_t{1} << path.t) > path.multiplier;
};

ClimbBound Higher(ClimbBound x, ClimbBound y) {
    return {std::max(x.perA, y.perA), std::max(x.base, y.base)};
}

// The glide of a path whose every number falls at its last step t: t steps
// of T, and a 3x + 1 inside each of its j odd ones.
unsigned GlideOf(const ResiduePath& path) {
    return path.t + path.odd;
}

// Values passed. An odd step t -> t + 1 passes 3x + 1 = 2 * (3^(j+1) *
// a_(t+1) + c_(t+1)) with a_(t+1) <= a * 2^(k - t - 1) + 2^(k - t - 1) - 1, and n
// itself is at most a * 2^k + 2^k - 1: linear bounds in a, gathered as the
// path grows.
ClimbBound ClimbThrough(const ResiduePath& path, const ResiduePath& next, ClimbBound climb,
                        unsigned bits) {
    if (!next.LastStepOdd(path)) return climb;
    const unsigned above = bits - next.t;
    const ClimbBound risen{(2 * next.multiplier) << above,
                           2 * (next.multiplier * ((std::uint64_t{1} << above) - 1) + next.offset)};
    return Higher(climb, risen);
}

// How many residues are followed: the walk without its lists, so that the
// list takes the room it needs and no more (growing it would take up to
// twice that, and three times while copied).
std::uint64_t FollowedCount(unsigned bits) {
    std::uint64_t count = 0;
    WalkResiduePaths(bits, EveryFallsAt, [&count](const ResiduePath& path) {
        if (!EveryFallsAt(path)) ++count;
    });
    return count;
}

}  // namespace

GlideSieve::GlideSieve(unsigned bits) : bits_(bits), jumps_(kJumpBits) {
    if (bits < kSmallestBits || bits > kLargestBits) {
        throw ERangeError("No glide sieve over the residues mod 2^" + std::to_string(bits) +
                          ": it takes " + std::to_string(kSmallestBits) + " to " +
                          std::to_string(kLargestBits) + " bits");
    }
    chunkSums_.assign((Modulus() >> ChunkBits()) + 1, {});
    followed_.reserve(FollowedCount(bits_));
    WalkResidues();
    SortFollowed();
    SumByChunks();
}

void GlideSieve::WalkResidues() {
    // n itself, before any step.
    const ClimbBound ofN{Modulus(), Modulus() - 1};
    determinedClimb_ = ofN;
    auto carry = [this](const ResiduePath& path, const ResiduePath& next, ClimbBound climb) {
        return ClimbThrough(path, next, climb, bits_);
    };
    auto visit = [this](const ResiduePath& path, ClimbBound climb) {
        EveryFallsAt(path) ? AddDetermined(path, climb) : AddFollowed(path, climb);
    };
    WalkResiduePaths(bits_, ResiduePath{}, ofN, carry, EveryFallsAt, visit);
}

// Every residue that extends the path's bits falls at its last step.
void GlideSieve::AddDetermined(const ResiduePath& path, ClimbBound climb) {
    const unsigned glide = GlideOf(path);
    AddToChunks(path.residue, std::uint64_t{1} << path.t, glide);
    longestDeterminedGlide_ = std::max(longestDeterminedGlide_, glide);
    determinedClimb_ = Higher(determinedClimb_, climb);
}

// A residue none of whose numbers falls in the k steps: followed after them.
void GlideSieve::AddFollowed(const ResiduePath& path, ClimbBound climb) {
    followed_.push_back({path.offset, path.residue, static_cast<std::uint8_t>(path.odd)});
    largestMultiplier_ = std::max(largestMultiplier_, path.multiplier);
    largestOffset_ = std::max(largestOffset_, path.offset);
    followedClimb_ = Higher(followedClimb_, climb);
}

// The walk meets the residues in the order of their reversed bits.
void GlideSieve::SortFollowed() {
    const auto byClass = [](const FollowedResidue& x, const FollowedResidue& y) {
        return std::pair(x.residue % 9, x.residue) < std::pair(y.residue % 9, y.residue);
    };
    std::sort(followed_.begin(), followed_.end(), byClass);
    std::size_t i = 0;
    for (unsigned s = 0; s <= 9; ++s) {
        while (i < followed_.size() && followed_[i].residue % 9 < s) ++i;
        classBegins_[s] = i;
    }
}

// The glide of each residue from `residue` on in steps of `stride`, into
// its chunk's sum (chunk c's sums at c + 1 until SumByChunks); the
// residues' remainders mod 9 go up by stride's at each.
void GlideSieve::AddToChunks(std::uint64_t residue, std::uint64_t stride, unsigned glide) {
    const unsigned chunkBits = ChunkBits();
    const auto strideMod9 = static_cast<unsigned>(stride % 9);
    auto mod9 = static_cast<unsigned>(residue % 9);
    for (std::uint64_t r = residue; r < Modulus(); r += stride) {
        chunkSums_[(r >> chunkBits) + 1][mod9] += glide;
        mod9 += strideMod9;
        if (mod9 >= 9) mod9 -= 9;
    }
}

// Each chunk's sums then hold those of the chunks below it.
void GlideSieve::SumByChunks() {
    for (std::size_t c = 1; c < chunkSums_.size(); ++c) {
        for (unsigned s = 0; s < 9; ++s) chunkSums_[c][s] += chunkSums_[c - 1][s];
    }
}

unsigned GlideSieve::DeterminedGlide(std::uint64_t residue) const noexcept {
    ResiduePath path;
    while (path.t < bits_) {
        path = path.Extended((residue >> path.t) & 1);
        if (EveryFallsAt(path)) return GlideOf(path);
    }
    return 0;
}

std::uint64_t GlideSieve::ClassSumBelow(std::uint64_t end, unsigned base9) const noexcept {
    const unsigned chunkBits = ChunkBits();
    const std::uint64_t chunk = end >> chunkBits;
    std::uint64_t sum = 0;
    for (unsigned s = 0; s < 9; ++s) {
        if (ThreeSquaredKeeps((base9 + s) % 9)) sum += chunkSums_[chunk][s];
    }
    for (std::uint64_t r = chunk << chunkBits; r < end; ++r) {
        if (ThreeSquaredKeeps(static_cast<unsigned>((base9 + r % 9) % 9))) sum += DeterminedGlide(r);
    }
    return sum;
}

std::uint64_t GlideSieve::DeterminedGlideSum(std::uint64_t first, std::uint64_t last,
                                             unsigned base9) const noexcept {
    return ClassSumBelow(last + 1, base9) - ClassSumBelow(first, base9);
}

std::uint64_t GlideSieve::MemoryBytes() const noexcept {
    return followed_.size() * sizeof(FollowedResidue) + chunkSums_.size() * sizeof(chunkSums_[0]) +
           jumps_.MemoryBytes();
}

std::span<const FollowedResidue> GlideSieve::FollowedOfClass(unsigned mod9, std::uint64_t low,
                                                             std::uint64_t high) const noexcept {
    const std::span<const FollowedResidue> all = FollowedOfClass(mod9);
    const auto byResidue = [](const FollowedResidue& r, std::uint64_t x) { return r.residue < x; };
    const auto begin = std::lower_bound(all.begin(), all.end(), low, byResidue);
    const auto end = std::lower_bound(begin, all.end(), high + 1, byResidue);
    return {begin, end};
}
