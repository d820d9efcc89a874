#pragma once

#include "compute/wide_value.h"

#include <cstdint>
#include <optional>

// The checksum of a search's work: the sum, mod 2^64, of the glides of the
// numbers n >= 2 it covered with n mod 9 in {0, 1, 3, 6, 7}
// (convergence_findings.h). A figure of each number alone, so two runs over the
// same numbers agree on it whatever their threads, ranks or machines, and a
// faulty processor shows as a difference; and one only whole trajectories
// give.
struct WorkChecksum {
    std::uint64_t sum = 0;
    // Where the sum begins when not at the search's first number: a search
    // resumed from a checkpoint that holds no checksum (the tool still reads
    // such checkpoints, of its first files).
    std::optional<WideValue> from;

    friend bool operator==(const WorkChecksum&, const WorkChecksum&) = default;
};
