#include "records/plain_trajectory.h"

TrajectoryFigures PlainTrajectory(std::uint64_t n) {
    WideValue x = n;
    TrajectoryFigures figures{x, 0};
    while (x != 1) {
        if (x % 2 == 0) {
            x /= 2;
        } else {
            x = TriplePlusOne(x);
            if (x > figures.peak) figures.peak = x;
        }
        ++figures.steps;
    }
    return figures;
}
