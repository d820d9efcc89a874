#pragma once

#include "compute/step_rule.h"
#include "compute/trajectory_info.h"
#include "compute/trajectory_table.h"

#include <cstdint>

// The run both front ends stand on, in two phases: size the table for a
// limit, then compute the numbers from 1 to it in increasing order. Each
// front end decides what comes between the two (the window creates its file
// before reading the limit, the command line only once the limit is accepted)
// and where each number's line goes.

// Gives the table limit + 1 entries. False, with the table as it was, for a
// limit below -1 or above the largest, 134217726 (the table's longest length
// less one); EOutOfMemory when the storage cannot
// be had. -1 empties the table and 0 leaves only the unused entry 0.
bool SizeTableForLimit(TrajectoryTable& table, std::int64_t limit);

// Computes every number from 1 to `limit` into the table, which
// SizeTableForLimit has sized. Each result is stored before it is handed to
// `takeResult(number, info)`, whose false stops the run after that number.
// `beforeStep` runs once before every step actually performed. Returns the
// last number computed: the limit, unless the run was stopped.
template <class BeforeStep, class TakeResult>
std::int64_t RunNumbers(std::int64_t limit, TrajectoryTable& table, BeforeStep&& beforeStep,
                        TakeResult&& takeResult) {
    for (std::int64_t number = 1; number <= limit; ++number) {
        const TTrajectoryInfo info = ComputeTrajectory(number, table, beforeStep);
        table[number] = info;
        if (!takeResult(number, info)) return number;
    }
    return limit < 0 ? 0 : limit;
}
