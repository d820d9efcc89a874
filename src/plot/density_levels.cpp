/*
 * Cuts the counts from 1 to a maximum into adjoining ranges, and finds a count's range by walking
 * up their upper ends.
 */
#include "plot/density_levels.h"

#include <cmath>

std::vector<DensityLevel> DensityLevels(std::uint64_t most, int levels) {
    std::vector<DensityLevel> found;
    std::uint64_t low = 1;
    for (int level = 1; level <= levels && low <= most; ++level) {
        // A hair above, so that 1000^(1/3) is 10 and not 9.999...
        auto high = static_cast<std::uint64_t>(
            std::floor(std::pow(static_cast<double>(most), static_cast<double>(level) / levels) + 1e-9));
        if (level == levels || high > most) high = most;
        // No whole number is left for this level: with most 3 and 5 levels, the second and third
        // are skipped.
        if (high < low) continue;
        found.push_back({low, high});
        low = high + 1;
    }
    return found;
}

// A count above the last range gets the last level.
int LevelOf(const std::vector<DensityLevel>& levels, std::uint64_t count) {
    int level = 0;
    while (level + 1 < static_cast<int>(levels.size()) && count > levels[static_cast<std::size_t>(level)].high) {
        ++level;
    }
    return level;
}
