/*
 * Follows n until it is below 2, hence to 1, while one walker gathers both figures.
 */
#include "records/values/plain_trajectory.h"

#include "compute/trajectory_walk.h"

TrajectoryFigures PlainTrajectory(WideValue n) {
    PeakWalker walker(n);
    RunawayGuard guard(BitWidth(n));
    FollowUntilBelow(n, 2, guard, walker);
    return {walker.PeakWith(0), static_cast<std::uint64_t>(walker.Steps())};
}
