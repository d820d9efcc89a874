#pragma once

#include "records/record_candidate.h"
#include "records/running_records.h"
#include "records/work_checksum.h"

#include <cstdint>
#include <vector>

// Where a search stands after covering 1 .. searchedUpTo: the running maxima,
// the steps records m with 2m past searchedUpTo, whose doubles the merger
// still has to weigh (record_merger.h), and the checksum of the work so far.
// Zero and empty for a new search; for a slice of the number line from A on
// (known_records.h), A - 1 and the records known below A.
struct ResumePoint {
    WideValue searchedUpTo = 0;
    RunningRecords records;
    std::vector<RecordCandidate> recentStepsRecords;
    WorkChecksum checked{};

    friend bool operator==(const ResumePoint&, const ResumePoint&) = default;
};
