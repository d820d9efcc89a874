#include "records/steps/steps_down.h"

#include "compute/peak_walker.h"
#include "compute/trajectory_walk.h"

WideValue FollowedBelowWideJumps(WideValue x, std::uint64_t& steps) {
    PeakWalker walker(x);
    RunawayGuard guard(BitWidth(x));
    const WideValue below = FollowUntilBelow(x, WideValue{1} << kWideJumpBits, guard, walker);
    steps += static_cast<std::uint64_t>(walker.Steps());
    return below;
}
