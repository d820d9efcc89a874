#pragma once

#include "cli/line_block_writer.h"
#include "compute/trajectory_table.h"

#include <cstdint>

// Computes the numbers from 1 to `limit` into `table` (sized for it) on the
// calling thread, while a writer thread formats their lines from the table
// and hands them to `writer` in blocks. A stop request or a failed write-out
// ends both, the file ending on the last whole line that went out. Memory
// beyond the table: the writer's buffer.
// Returns the last number computed; the writer tells what went out.
std::int64_t RunPipelined(std::int64_t limit, TrajectoryTable& table, LineBlockWriter& writer);
