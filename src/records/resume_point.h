#pragma once

#include "records/record_candidate.h"
#include "records/running_records.h"

#include <cstdint>
#include <vector>

// Where a search stands after covering 1 .. searchedUpTo: the running maxima,
// and the steps records m with 2m past searchedUpTo, whose doubles the merger
// still has to weigh (record_merger.h). Zero and empty for a new search.
struct ResumePoint {
    std::uint64_t searchedUpTo = 0;
    RunningRecords records;
    std::vector<RecordCandidate> recentStepsRecords;
};
