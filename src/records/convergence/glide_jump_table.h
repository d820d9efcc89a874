#pragma once

#include "compute/wide_value.h"
#include "records/convergence/glide_walk.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Going on m steps of x -> x / 2 (even), x -> (3x + 1) / 2 (odd) at once, by
// x mod 2^m, while the trajectory provably stays at or above its start n;
// the followed numbers' walk after the glide sieve's k steps. Its argument
// is in glide_jump_table.cpp.
struct GlideJump {
    // x = a * 2^m + r goes to multiplier * a + offset: multiplier = 3^j for
    // the j odd steps of the m, offset the m steps' end from r.
    std::uint32_t multiplier;
    std::uint32_t offset;
    // No value of the m steps is below n when x * fallMultiplier >= n * 2^m.
    std::uint32_t fallMultiplier;
    // m + j: ordinary steps, each 3x + 1 and each halving one.
    std::uint8_t ordinarySteps;
    // How many fall points the jump has, and where in the table's list of
    // them the first is (GlideJumpTable::FirstFall).
    std::uint8_t fallPoints;
    std::uint16_t firstFallPoint;
};

// A step t of a jump at which the trajectory may first fall below n: it
// has fallen there when x * multiplier + offset < n * 2^m; then it is
// ordinarySteps (t + j_t) in (glide_jump_table.cpp).
struct FallPoint {
    std::uint16_t multiplier;
    std::uint16_t offset;
    std::uint8_t ordinarySteps;
};

class GlideJumpTable {
public:
    // kSmallestBits <= bits <= kLargestBits, else ERangeError.
    explicit GlideJumpTable(unsigned bits);
    static constexpr unsigned kSmallestBits = 1;
    // A fall point's figures fit 16 bits; x * fallMultiplier and n * 2^m
    // fit 128 bits for n <= x < 2^112.
    static constexpr unsigned kLargestBits = 10;
    // Jumps go only from values below 2^112: their ends stay below 2^122,
    // where FollowGlide takes over.
    static constexpr unsigned kLargestJumpedBits = 112;

    unsigned Bits() const noexcept { return bits_; }
    const GlideJump& operator[](std::uint64_t residue) const noexcept { return jumps_[residue]; }

    // The a = x >> m below which no value of a jump from x, 3x + 1
    // included, passes `bar`; 0 when the bar is too low for any.
    WideValue QuotientsWithin(WideValue bar) const noexcept;
    // The xBound of JumpToFall: below 2^kLargestJumpedBits, and with a
    // peak bar given below the values whose jumps stay within it.
    WideValue JumpBound(std::optional<WideValue> peakBar) const noexcept;

    // The first fall point of the jump from x below n (scaledN = n * 2^m),
    // if any. The first kFallPointsAtOnce are weighed all at once, without a
    // branch: where the first fall comes is as good as random (the first
    // five hold it in 93 % of the jumps in which a number near 2^60 falls;
    // four, six and eight weighed at once were slower).
    const FallPoint* FirstFall(const GlideJump& jump, WideValue x, WideValue scaledN) const noexcept {
        const FallPoint* const points = fallPoints_.data() + jump.firstFallPoint;
        unsigned falls = 0;
        for (unsigned i = 0; i < kFallPointsAtOnce; ++i) {
            falls |= static_cast<unsigned>(Falls(points[i], x, scaledN)) << i;
        }
        if (falls != 0) [[likely]] return points + std::countr_zero(falls);
        for (unsigned i = kFallPointsAtOnce; i < jump.fallPoints; ++i) {
            if (Falls(points[i], x, scaledN)) return points + i;
        }
        return nullptr;
    }
    // Whether the value at the point is below n (scaledN = n * 2^m).
    static bool Falls(const FallPoint& point, WideValue x, WideValue scaledN) noexcept {
        return x * point.multiplier + point.offset < scaledN;
    }
    // Every jump's list holds at least this many points, the missing ones
    // never falling.
    static constexpr unsigned kFallPointsAtOnce = 5;

    // Every jump's points, each jump's from its firstFallPoint on: for a
    // device that takes the table as it is.
    std::span<const FallPoint> FallPoints() const noexcept { return fallPoints_; }

    std::uint64_t MemoryBytes() const noexcept {
        return jumps_.size() * sizeof(GlideJump) + fallPoints_.size() * sizeof(FallPoint);
    }

private:
    unsigned bits_;
    std::vector<GlideJump> jumps_;
    std::vector<FallPoint> fallPoints_;
    // Every value a jump from x = a * 2^m + r passes is at most
    // climbPerQuotient * a + climbBase.
    std::uint64_t climbPerQuotient_ = 0;
    std::uint64_t climbBase_ = 0;
};

// From x >= n, the value of n's trajectory `steps` ordinary steps in, none
// below n so far: jumps kBits (the table's m) steps at a time while x is
// below `xBound` and the trajectory stays at or above n. True when it falls
// below n within a jump, with `steps` then n's glide; false with x where
// FollowGlide goes on, still at least n. An xBound of at most
// 2^kLargestJumpedBits keeps every figure in 128 bits; one of at most
// QuotientsWithin(bar) * 2^m keeps the values passed within the bar, as
// q = x >> m < Q exactly when x < Q * 2^m. The table's fall multiplier
// tells almost exactly whether the jump falls; its fall points, weighed only
// then, tell exactly.
template <unsigned kBits>
inline bool JumpToFall(const GlideJumpTable& table, WideValue n, WideValue xBound,
                       std::uint64_t stepLimit, WideValue& x, std::uint64_t& steps) {
    constexpr std::uint64_t mask = (std::uint64_t{1} << kBits) - 1;
    const WideValue scaledN = n << kBits;
    while (x < xBound) {
        const GlideJump& jump = table[static_cast<std::uint64_t>(x) & mask];
        if (x * jump.fallMultiplier < scaledN) {
            if (const FallPoint* fall = table.FirstFall(jump, x, scaledN)) {
                steps += fall->ordinarySteps;
                if (steps > stepLimit) [[unlikely]] glide_walk_detail::ThrowRunaway(n);
                return true;
            }
        }
        x = (x >> kBits) * jump.multiplier + jump.offset;
        steps += jump.ordinarySteps;
        if (steps > stepLimit) [[unlikely]] glide_walk_detail::ThrowRunaway(n);
    }
    return false;
}
