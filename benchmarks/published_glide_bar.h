#pragma once

#include "compute/wide_value.h"
#include "records/convergence/glide_walk.h"
#include "records/lines/record_line.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

// The longest glide among the numbers the published list (steps and peak
// records, no glide records) names below `first`: the glide bar the
// benchmarks give a search of the glides. It lags behind the glide records,
// which can only cost the search more candidates, and it is the same bar in
// every build compared.
inline std::uint64_t PublishedGlideBar(const std::string& publishedPath, WideValue first) {
    std::ifstream list(publishedPath);
    std::uint64_t longest = 0;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::optional<RecordLineFields> fields = ReadRecordLine(line);
        if (!fields || fields->record.n < 2 || fields->record.n >= first) continue;
        longest = std::max(longest, FollowGlideExactly(fields->record.n).glide);
    }
    return longest;
}
