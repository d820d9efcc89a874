#pragma once

#include "plot/line_reader.h"

#include <cstddef>
#include <string>
#include <vector>

// A number's path down to 1: log2 of every value, step by step, and its peak.
struct PathValues {
    std::vector<double> log2Values;
    std::string startText;
    std::string peakText;
    std::size_t peakStep = 0;
};

// EInputRefused for a line that is not one decimal number, and for a path
// that does not end at 1 (a file cut after a whole line).
PathValues ReadPath(LineReader& reader);
