#pragma once

#include "cli/line_block_writer.h"
#include "compute/wide_trajectory.h"

#include <cstdint>
#include <functional>

// Computes `count` numbers from `first` into `results`, in order; may throw.
using ComputeRangeBlock =
    std::function<void(WideValue first, std::int64_t count, WideTrajectoryInfo* results)>;

// Computes the numbers from `first` to `last` block by block on the calling
// thread, while a writer thread formats their lines into `writer` (which
// counts from `first`). Between them a ring of a few blocks, so memory stays
// bounded however long the range. A stop request or a failed write-out ends
// both, the file ending on the last whole line that went out; so does a
// failure of `compute`, which is passed on once the writer has finished.
void RunRangePipelined(WideValue first, WideValue last, const ComputeRangeBlock& compute,
                       LineBlockWriter& writer);
