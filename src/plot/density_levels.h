#pragma once

#include <cstdint>
#include <vector>

// The shades of a density picture: counts from `low` to `high` (inclusive)
// share one. Levels split 1 .. most evenly on a log scale, as a cloud's counts
// span decades; fewer levels where the counts span fewer values.
struct DensityLevel {
    std::uint64_t low;
    std::uint64_t high;
};

std::vector<DensityLevel> DensityLevels(std::uint64_t most, int levels);

// The level a positive count falls in.
int LevelOf(const std::vector<DensityLevel>& levels, std::uint64_t count);
