#pragma once

#include "compute/trajectory_info.h"

#include <cstdint>
#include <string>

// Results the slow way, following every trajectory all the way down to 1 with
// no table: what the short-cut rule must agree with.
inline TTrajectoryInfo FullTrajectory(std::int64_t number) {
    TTrajectoryInfo info{number, 0};
    for (std::int64_t x = number; x > 1; ++info.Steps) {
        x = x % 2 == 0 ? x / 2 : 3 * x + 1;
        if (x > info.Peak) info.Peak = x;
    }
    return info;
}

// The bytes of "results.txt" after a run with this limit.
inline std::string ExpectedResultsFile(std::int64_t limit) {
    std::string text;
    for (std::int64_t i = 1; i <= limit; ++i) {
        const TTrajectoryInfo info = FullTrajectory(i);
        text += std::to_string(i) + '\t' + std::to_string(info.Peak) + '\t' +
                std::to_string(info.Steps) + "\r\n";
    }
    return text;
}
