#pragma once

#include "records/block.h"
#include "records/running_records.h"

// A block handed to a searcher, with the records merged when it was handed
// out: a lower bound of those before the block, which lets the peak sieve
// drop more.
struct BlockAssignment {
    Block block;
    RunningRecords knownBefore;
};
