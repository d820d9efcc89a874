/*
 * Follows a trajectory in arbitrary precision until it first drops below its start, counting every
 * halving and 3x + 1.
 */
#include "records/convergence/glide_walk.h"

#include "compute/big_number.h"
#include "compute/trajectory_walk.h"

namespace glide_walk_detail {

void ThrowRunaway(WideValue n) {
    throw ERunawayTrajectory(DecimalText(n));
}

}  // namespace glide_walk_detail

ExactGlideClimb FollowGlideExactly(WideValue n) {
    RunawayGuard guard(BitWidth(n));
    const BigNumber start = n;
    BigNumber x = start;
    BigNumber top = start;
    std::uint64_t steps = 0;
    for (;;) {
        // Boost's lsb throws on zero.
        const auto zeros = x == 0 ? 0u : static_cast<unsigned>(boost::multiprecision::lsb(x));
        // The fall lies within this run of halvings, so single ones find its step: from 5, x = 16
        // stops at 4, glide 3.
        if ((x >> zeros) < start) {
            while (x >= start) {
                x >>= 1;
                ++steps;
            }
            return {steps, BigValueOf(std::move(top))};
        }
        x >>= zeros;
        steps += zeros;
        x = 3 * x + 1;
        ++steps;
        guard.Spend(static_cast<std::int64_t>(zeros) + 1);
        guard.CheckValueBits(boost::multiprecision::msb(x) + 1);
        // Halvings only lower x, so checking here suffices.
        if (x > top) top = x;
    }
}
