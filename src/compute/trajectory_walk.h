#pragma once

#include "compute/big_value.h"
#include "compute/runaway_guard.h"
#include "compute/wide_value.h"

#include <bit>
#include <cstdint>
#include <utility>

// The one loop that follows a trajectory past the tables, for the ranges,
// the records search and the path of one number alike. Each odd value x goes
// to 3x + 1 and then halves through all its trailing zero bits at once. The
// values stay in 64 bits while a tripling fits there, move to 128 bits when
// it would not, and past 2^128 on to BigValue, which holds any size exactly;
// they come back to the narrower kinds as they fall. The guard (its bounds
// in runaway_guard.h) ends a runaway with ERunawayTrajectory.
//
// The walker sees every step, its values in the kind the loop holds them in
// (std::uint64_t, WideValue or BigValue), through two calls:
//   Rose(risen)          one step, 3x + 1 of an odd x, to `risen`;
//   Halved(from, count)  `count` halvings of `from` (even), to from >> count.
// A walker that only counts ignores the values, and they cost nothing.

namespace trajectory_walk_detail {

// The BigValue overload below would hide the WideValue one.
using ::TrailingZeros;

template <class Value, class Walker>
void RiseAndHalve(Value& x, RunawayGuard& guard, Walker& walker) {
    x = 3 * x + 1;
    walker.Rose(x);
    const int halvings = TrailingZeros(x);
    walker.Halved(x, halvings);
    x >>= halvings;
    guard.Spend(halvings + 1);
}

// From odd x until it falls below `bound` or its tripling would not fit.
template <class Walker>
std::uint64_t FollowNarrow(std::uint64_t x, std::uint64_t bound, RunawayGuard& guard,
                           Walker& walker) {
    while (x >= bound && x <= kLargestNarrowTriplable) {
        x = 3 * x + 1;
        walker.Rose(x);
        const int halvings = std::countr_zero(x);
        walker.Halved(x, halvings);
        x >>= halvings;
        guard.Spend(halvings + 1);
    }
    return x;
}

// From odd x past 64 bits' triplable values, at least one step, until it is
// back in 64 bits or its tripling would not fit in 128.
template <class Walker>
WideValue FollowWide(WideValue x, RunawayGuard& guard, Walker& walker) {
    do {
        RiseAndHalve(x, guard, walker);
    } while ((x >> 64) != 0 && x <= kLargestTriplable);
    return x;
}

// From odd x past 128 bits' triplable values, at least one step, until it
// is back among them. Out of line: the fast paths stay small.
template <class Walker>
[[gnu::noinline]] WideValue FollowBig(BigValue x, RunawayGuard& guard, Walker& walker) {
    do {
        x.TripleAndAddOne();
        guard.CheckValueBits(x.BitWidth());
        walker.Rose(std::as_const(x));
        const int halvings = x.TrailingZeros();
        walker.Halved(std::as_const(x), halvings);
        x >>= halvings;
        guard.Spend(halvings + 1);
    } while (x > kLargestTriplable);
    return static_cast<WideValue>(x);
}

inline int TrailingZeros(const BigValue& x) {
    return x.TrailingZeros();
}

template <class Value, class Walker>
Value HalvedWhileEven(const Value& x, RunawayGuard& guard, Walker& walker) {
    const int halvings = TrailingZeros(x);
    if (halvings == 0) return x;
    walker.Halved(x, halvings);
    guard.Spend(halvings);
    return x >> halvings;
}

}  // namespace trajectory_walk_detail

// Follows the trajectory from x (at least 1) until it falls below `bound`
// (at least 2), and returns the value it fell to: the first odd one below
// `bound`, or an even start's first odd value when that is already below.
template <class Walker>
WideValue FollowUntilBelow(WideValue x, WideValue bound, RunawayGuard& guard, Walker& walker) {
    using namespace trajectory_walk_detail;
    x = HalvedWhileEven(x, guard, walker);
    while (x >= bound) {
        if (x <= kLargestNarrowTriplable) {
            // bound <= x: the bound fits 64 bits here.
            x = FollowNarrow(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(bound),
                             guard, walker);
        } else if (x <= kLargestTriplable) {
            x = FollowWide(x, guard, walker);
        } else {
            x = FollowBig(BigValue(x), guard, walker);
        }
    }
    return x;
}

// The same from a start of any size.
template <class Walker>
WideValue FollowUntilBelow(const BigValue& start, WideValue bound, RunawayGuard& guard,
                           Walker& walker) {
    using namespace trajectory_walk_detail;
    if (start <= kLargestTriplable)
        return FollowUntilBelow(static_cast<WideValue>(start), bound, guard, walker);
    const BigValue odd = HalvedWhileEven(start, guard, walker);
    const WideValue x =
        odd > kLargestTriplable ? FollowBig(odd, guard, walker) : static_cast<WideValue>(odd);
    return FollowUntilBelow(x, bound, guard, walker);
}
