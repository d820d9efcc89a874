#pragma once

#include "records/values/block.h"
#include "records/values/record_kinds.h"
#include "records/values/running_records.h"

// A block handed to a searcher, with the kinds of records searched and the
// records merged when it was handed out: a lower bound of those before the
// block, which lets the sieves drop more.
struct BlockAssignment {
    Block block;
    RunningRecords knownBefore;
    RecordKinds kinds{};
};
