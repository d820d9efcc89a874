#pragma once

#include "compute/wide_value.h"
#include "records/convergence/glide_walk.h"

#include <cstdint>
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
};

class GlideJumpTable {
public:
    // kSmallestBits <= bits <= kLargestBits, else ERangeError.
    explicit GlideJumpTable(unsigned bits);
    static constexpr unsigned kSmallestBits = 1;
    // x * fallMultiplier and n * 2^m fit 128 bits for n <= x < 2^112.
    static constexpr unsigned kLargestBits = 16;
    // Jumps go only from values below 2^112: their ends stay below 2^122,
    // where FollowGlide takes over.
    static constexpr unsigned kLargestJumpedBits = 112;

    unsigned Bits() const noexcept { return bits_; }
    const GlideJump& operator[](std::uint64_t residue) const noexcept { return jumps_[residue]; }

    // The a = x >> m below which no value of a jump from x, 3x + 1
    // included, passes `bar`; 0 when the bar is too low for any.
    WideValue QuotientsWithin(WideValue bar) const noexcept;

    std::uint64_t MemoryBytes() const noexcept { return jumps_.size() * sizeof(GlideJump); }

private:
    unsigned bits_;
    std::vector<GlideJump> jumps_;
    // Every value a jump from x = a * 2^m + r passes is at most
    // climbPerQuotient * a + climbBase.
    std::uint64_t climbPerQuotient_ = 0;
    std::uint64_t climbBase_ = 0;
};

// From x >= n, the value of n's trajectory `steps` ordinary steps in, none
// below n so far: jumps while the table shows no value below n in the jump
// and, with kTop, a = x >> m is below `quotientBound` (QuotientsWithin the
// peak bar). x is then where FollowGlide goes on, still at least n.
template <bool kTop>
inline void JumpWhileAbove(const GlideJumpTable& table, WideValue n, WideValue quotientBound,
                           std::uint64_t stepLimit, WideValue& x, std::uint64_t& steps) {
    const unsigned bits = table.Bits();
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    const WideValue scaledN = n << bits;
    while ((x >> GlideJumpTable::kLargestJumpedBits) == 0) {
        const GlideJump& jump = table[static_cast<std::uint64_t>(x) & mask];
        const WideValue q = x >> bits;
        if constexpr (kTop) {
            if (q >= quotientBound) return;
        }
        if (x * jump.fallMultiplier < scaledN) return;
        x = q * jump.multiplier + jump.offset;
        steps += jump.ordinarySteps;
        if (steps > stepLimit) [[unlikely]] glide_walk_detail::ThrowRunaway(n);
    }
}
