#pragma once

#include "compute/wide_value.h"

#include <cstdint>

struct TrajectoryFigures {
    WideValue peak;
    std::uint64_t steps;
};

// The peak and steps of n >= 1, followed one ordinary step at a time in
// checked 128-bit arithmetic: the reference every faster path is tested
// against, and how a candidate's figures are made exact. EIntOverflow past
// 128 bits.
TrajectoryFigures PlainTrajectory(std::uint64_t n);
