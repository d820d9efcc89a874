#pragma once

#include "compute/big_value.h"
#include "compute/runaway_guard.h"
#include "compute/wide_value.h"
#include "records/residues/powers_of_three.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

// Following a trajectory only until it first falls below its start n: the
// glide (ordinary steps, each 3x + 1 and each halving one) and the highest
// value met on the way. Runs of odd steps and of halvings each go at once;
// values stay in 64 bits while they fit there and in 128 bits below 2^126.
// Past that the caller starts again from n in BigValue (FollowGlideExactly).

struct GlideClimb {
    std::uint64_t glide;
    WideValue top;
};

namespace glide_walk_detail {

// The halvings of x >= n until it is below n: x >> i has as many bits as n
// for the i below, so one more halving at most.
template <class Value>
std::uint64_t HalvingsBelow(Value x, Value n) noexcept {
    const unsigned i = static_cast<unsigned>(BitWidth(x) - BitWidth(n));
    return (x >> i) < n ? i : i + 1;
}

[[noreturn]] void ThrowRunaway(WideValue n);

}  // namespace glide_walk_detail

// From x, the value of n's trajectory `steps` steps in, none of the values
// so far below n (so x >= n), with `top` the highest value met so far that
// counts. True with `out` once the trajectory falls below n; false where a
// value nears 2^126, where the next run might pass 128 bits. kTop false
// leaves `top` as it came.
//
// A run of odd steps at once: for odd x, x + 1 = 2^alpha * m with m odd, and
// alpha steps of x -> (3x + 1) / 2 take x to 3^alpha * m - 1 (each turns
// 2^i * 3^(alpha-i) * m - 1 into 2^(i-1) * 3^(alpha-i+1) * m - 1), which is
// even: 2 alpha ordinary steps. Every value on the run climbs (3x + 1 > x and
// (3x + 1) / 2 > x), so the trajectory can only fall below n in the halvings
// after it, and the run's highest value is its last 3x + 1, twice its end.
template <bool kTop>
inline bool FollowGlide(WideValue n, WideValue x, std::uint64_t steps, WideValue top,
                        std::uint64_t stepLimit, GlideClimb& out) {
    using namespace glide_walk_detail;
    // The highest end of a run, half its 3x + 1.
    WideValue runTop = 0;
    if ((x >> 64) == 0) {
        const auto narrowN = static_cast<std::uint64_t>(n);
        auto narrow = static_cast<std::uint64_t>(x);
        std::uint64_t narrowRunTop = 0;
        for (;;) {
            const int zeros = std::countr_zero(narrow);
            const std::uint64_t odd = narrow >> zeros;
            if (odd < narrowN) {
                out = {steps + HalvingsBelow<WideValue>(narrow, narrowN),
                       std::max<WideValue>(top, WideValue{narrowRunTop} * 2)};
                return true;
            }
            steps += static_cast<unsigned>(zeros);
            narrow = odd;
            if (odd > kLargestNarrowTriplable) break;
            // One odd step: its 3x + 1 is twice (3x + 1) / 2.
            narrow = 3 * odd + 1;
            ++steps;
            if constexpr (kTop) narrowRunTop = narrow / 2 > narrowRunTop ? narrow / 2 : narrowRunTop;
            if (steps > stepLimit) [[unlikely]] ThrowRunaway(n);
        }
        x = narrow;
        runTop = narrowRunTop;
    }
    for (;;) {
        const int zeros = TrailingZeros(x);
        const WideValue odd = x >> zeros;
        if (odd < n) {
            out = {steps + HalvingsBelow(x, n), std::max(top, runTop * 2)};
            return true;
        }
        steps += static_cast<unsigned>(zeros);
        const int alpha = TrailingZeros(odd + 1);
        // Below 2^(126 - alpha), the run ends below 2^126: 3^alpha < 4^alpha.
        if (alpha > static_cast<int>(kLargestPowerOfThree) || (odd >> (126 - alpha)) != 0) [[unlikely]] {
            return false;
        }
        x = ((odd + 1) >> alpha) * kPowersOfThree[alpha] - 1;
        steps += 2 * static_cast<unsigned>(alpha);
        if constexpr (kTop) runTop = x > runTop ? x : runTop;
        if (steps > stepLimit) [[unlikely]] ThrowRunaway(n);
    }
}

// n's glide and the highest value before it falls below n (n included),
// exact at any size: for the rare trajectory that passes 128 bits.
struct ExactGlideClimb {
    std::uint64_t glide;
    BigValue top;
};
ExactGlideClimb FollowGlideExactly(WideValue n);


// The step bound of a trajectory from n.
inline std::uint64_t GlideStepLimit(WideValue n) noexcept {
    return static_cast<std::uint64_t>(RunawayBoundsFor(BitWidth(n)).steps);
}
