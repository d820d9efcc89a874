#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"

#include <cstdint>

struct TrajectoryFigures {
    TrajectoryPeak peak;
    std::uint64_t steps;
};

// The peak and steps of n >= 1, every step followed by the trajectory loop
// (compute/trajectory_walk.h) down to 1: how a candidate's figures are made
// exact, peaks of any size. ERunawayTrajectory past the runaway bounds.
TrajectoryFigures PlainTrajectory(WideValue n);
