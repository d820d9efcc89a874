#pragma once

#include "records/values/record_candidate.h"
#include "records/values/running_records.h"
#include "records/values/work_checksum.h"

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

    // Whether the double 2m of a steps record m lies past searchedUpTo, so
    // that the merger still owes it its weighing.
    bool OwesDoubleOf(WideValue m) const noexcept { return m > searchedUpTo / 2; }
    // Notes a steps record m the search met, when its double is still owed.
    void NoteStepsRecord(const RecordCandidate& record) {
        if (OwesDoubleOf(record.n)) recentStepsRecords.push_back({record.n, record.peak, record.steps});
    }

    friend bool operator==(const ResumePoint&, const ResumePoint&) = default;
};
