#include "records/convergence/glide_jump_table.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

// The notation of README.md, the map applied to a value x of n's trajectory
// with the jump's width m in place of k: x = a * 2^m + r with r < 2^m. The
// parity of T^t(x) for t < m depends on x mod 2^(t+1) alone, so x and r take
// the same steps, and for t <= m
//   T^t(x) = 3^(j_t) 2^(m-t) a + T^t(r),
// j_t the odd steps among the first t. In particular T^m(x) = 3^j a + T^m(r):
// the jump, m + j ordinary steps.
//
// Never below n. Each step sends c to at least 3c/2 (odd) or c/2 (even), so
// 2^t T^t(r) >= 3^(j_t) r, and then 2^t T^t(x) >= 3^(j_t) x. So T^t(x) >= n
// whenever 3^(j_t) x >= 2^t n, that is x / n >= 2^t / 3^(j_t). The residue
// takes the t (t = 0 included, where the ratio is 1) with the largest ratio:
// when x * 3^(j_t) >= n * 2^t there, it holds at every t <= m, and the
// trajectory is at least n throughout (the 3x + 1 inside an odd step is
// above the x it comes from). Multiplied by 2^(m-t), one compare against
// n * 2^m, the same for every jump of n: fallMultiplier = 3^(j_t) 2^(m-t),
// below 2^m as 3^(j_t) <= 2^t.
//
// The values passed. Every value after x is a T^t(x) (t >= 1) or the 3x + 1
// of an odd step, which is 2 T^(t+1)(x) and above the T^t(x) before it; so
// the values of a jump are at most the largest 2 * (3^(j_(t+1)) 2^(m-t-1) a +
// T^(t+1)(r)) over its odd steps, a line in a gathered over all residues.
// (x itself was passed before the jump.) The same line bounds the offsets:
// T^t(r) + 1 <= (3/2)^(j_t) (r + 1) < 3^m, since an odd step multiplies c + 1
// by 3/2 and an even one does not raise it; so every figure here fits 32
// bits, and a fall point's 16 for m <= 10.
//
// The first fall. Write rho_t = 3^(j_t) / 2^t (rho_0 = 1). From any y, u steps
// with i odd ones among them reach (3^i y + e) / 2^u with e >= 0 (each odd
// step adds to e). So if t' < t and rho_t' <= rho_t, the steps from t' to t
// multiply by rho_t / rho_t' >= 1 and add e / 2^u >= 0: T^t(x) >= T^t'(x).
// Then T^t(x) < n is no first fall: T^t'(x) is below n too, or t' = 0 and
// x >= n forbids it. So the first t <= m with T^t(x) < n, if there is one, is
// among the t at which rho_t is below every rho before it: the fall points,
// in order. At each, T^t(x) = (3^(j_t) x + e_t) / 2^t exactly, e_t =
// 2^t T^t(r) - 3^(j_t) r the same for every x of the residue, so T^t(x) < n
// exactly when x * 3^(j_t) 2^(m-t) + e_t 2^(m-t) < n * 2^m: one compare
// against the n * 2^m of the jumps. The multiplier is below 2^m, as
// 3^(j_t) < 2^t there, and the offset at most 2^m ((3/2)^(j_t) - 1) (the
// bound on e_t / 2^t of glide_sieve.cpp), below 2^m 2^(t - j_t) <= 2^(2m):
// for m <= 10, below 2^16 (the table checks each). The last point has the
// least rho, the one fallMultiplier is made of: where x * fallMultiplier >=
// n * 2^m no value of the jump is below n, and where it is not, the points
// decide.

namespace {

std::uint16_t Sixteen(std::uint64_t figure) {
    if (figure > UINT16_MAX) throw ERangeError("A glide jump's fall point does not fit 16 bits");
    return static_cast<std::uint16_t>(figure);
}

struct Steps {
    GlideJump jump;
    std::uint64_t climbPerQuotient = 0;
    std::uint64_t climbBase = 0;
    std::vector<FallPoint> fallPoints;
};

Steps StepsOf(std::uint64_t r, unsigned bits) {
    std::uint64_t value = r;
    std::uint64_t multiplier = 1;
    unsigned odd = 0;
    std::uint64_t fallMultiplier = 1;
    unsigned fallShift = 0;
    Steps steps;
    for (unsigned t = 1; t <= bits; ++t) {
        if (value % 2 == 0) {
            value /= 2;
        } else {
            value = (3 * value + 1) / 2;
            multiplier *= 3;
            ++odd;
            const std::uint64_t perQuotient = 2 * (multiplier << (bits - t));
            steps.climbPerQuotient = std::max(steps.climbPerQuotient, perQuotient);
            steps.climbBase = std::max(steps.climbBase, 2 * value);
        }
        // 2^t / multiplier above 2^fallShift / fallMultiplier: a fall point.
        if ((std::uint64_t{1} << t) * fallMultiplier > (std::uint64_t{1} << fallShift) * multiplier) {
            fallMultiplier = multiplier;
            fallShift = t;
            const std::uint64_t e = (value << t) - multiplier * r;
            steps.fallPoints.push_back(
                {Sixteen(multiplier << (bits - t)), Sixteen(e << (bits - t)), static_cast<std::uint8_t>(t + odd)});
        }
    }
    steps.jump = {static_cast<std::uint32_t>(multiplier), static_cast<std::uint32_t>(value),
                  static_cast<std::uint32_t>(fallMultiplier << (bits - fallShift)),
                  static_cast<std::uint8_t>(bits + odd), 0, 0};
    return steps;
}

}  // namespace

GlideJumpTable::GlideJumpTable(unsigned bits) : bits_(bits) {
    if (bits < kSmallestBits || bits > kLargestBits) {
        throw ERangeError("No glide jump table over the residues mod 2^" + std::to_string(bits) +
                          ": it takes " + std::to_string(kSmallestBits) + " to " +
                          std::to_string(kLargestBits) + " bits");
    }
    jumps_.reserve(std::size_t{1} << bits);
    // x * 2^m >= n * 2^m for every x >= n: a point that never falls.
    const FallPoint never{Sixteen(std::uint64_t{1} << bits), 0, 0};
    for (std::uint64_t r = 0; r < (std::uint64_t{1} << bits); ++r) {
        Steps steps = StepsOf(r, bits);
        steps.jump.fallPoints = static_cast<std::uint8_t>(steps.fallPoints.size());
        steps.jump.firstFallPoint = static_cast<std::uint16_t>(fallPoints_.size());
        fallPoints_.insert(fallPoints_.end(), steps.fallPoints.begin(), steps.fallPoints.end());
        for (std::size_t i = steps.fallPoints.size(); i < kFallPointsAtOnce; ++i) fallPoints_.push_back(never);
        jumps_.push_back(steps.jump);
        climbPerQuotient_ = std::max(climbPerQuotient_, steps.climbPerQuotient);
        climbBase_ = std::max(climbBase_, steps.climbBase);
    }
}

WideValue GlideJumpTable::QuotientsWithin(WideValue bar) const noexcept {
    if (bar < climbBase_) return 0;
    // climbPerQuotient * a + climbBase <= bar exactly for a <= this.
    return (bar - climbBase_) / climbPerQuotient_ + 1;
}

WideValue GlideJumpTable::JumpBound(std::optional<WideValue> peakBar) const noexcept {
    const WideValue jumpedBelow = WideValue{1} << kLargestJumpedBits;
    if (!peakBar) return jumpedBelow;
    const WideValue quotients = QuotientsWithin(*peakBar);
    return quotients < (jumpedBelow >> bits_) ? quotients << bits_ : jumpedBelow;
}
