#pragma once

#include "records/record_candidate.h"
#include "records/running_records.h"

#include <cstdint>
#include <string>

// Merges the blocks' candidates strictly in order of blocks into the records:
// keeps the running maxima and gives the lines to append, one per record,
// "steps TAB n TAB peak TAB steps CR LF" and "peak TAB n TAB peak TAB steps
// CR LF", the steps line first for a number that sets both.
class RecordMerger {
public:
    // Continues a search that has covered 1 .. searchedUpTo with `records`
    // (0 and RunningRecords{} for a new one).
    RecordMerger(std::uint64_t searchedUpTo, RunningRecords records);

    // The lines of the records among `found`, whose block must begin at
    // SearchedUpTo() + 1 (else ERangeError, nothing merged).
    std::string Merge(const BlockCandidates& found);

    std::uint64_t SearchedUpTo() const noexcept { return searchedUpTo_; }
    const RunningRecords& Records() const noexcept { return records_; }

private:
    std::uint64_t searchedUpTo_;
    RunningRecords records_;
};

// One record line, as the merger writes it; `kind` is "steps" or "peak".
std::string RecordLine(const char* kind, const RecordCandidate& record);
