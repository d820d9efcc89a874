#pragma once

#include <cstdint>

// How far a run has got: the numbers whose lines are written, of the limit.
// The run keeps it current with one store per number; its host reads it
// whenever it likes, on the same thread, to show progress.
struct RunProgress {
    std::int64_t done = 0;
    std::int64_t limit = 0;  // none while the limit is not yet read

    // From 0 to 1; 0 while there is nothing to count.
    double Fraction() const noexcept {
        return limit > 0 ? static_cast<double>(done) / static_cast<double>(limit) : 0.0;
    }
};
