#include "records/plain_trajectory.h"

#include "compute/peak_walker.h"
#include "compute/trajectory_walk.h"
#include "platform/rtl/exceptions.h"

TrajectoryFigures PlainTrajectory(std::uint64_t n) {
    PeakWalker walker(n);
    RunawayGuard guard(BitWidth(n));
    FollowUntilBelow(n, 2, guard, walker);
    // No number below 2^64 anyone has followed climbs past 2^128.
    if (walker.PassedWide()) throw EIntOverflow();
    return {walker.WidePeak(), static_cast<std::uint64_t>(walker.Steps())};
}
