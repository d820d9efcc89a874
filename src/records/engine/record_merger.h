#pragma once

#include "records/values/record_candidate.h"
#include "records/values/record_kinds.h"
#include "records/values/resume_point.h"
#include "records/values/running_records.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// Merges the blocks' candidates strictly in order of blocks into the records
// of the kinds searched: keeps the running maxima and the checksum of the
// work, and gives the lines to append, one per record, "steps TAB n TAB peak
// TAB steps CR LF", "peak TAB n TAB peak TAB steps CR LF" and "glide TAB n TAB
// peak TAB steps TAB glide CR LF", in that order for a number that sets several.
//
// Even numbers n = 2m > 2 come from here rather than from the searchers: n
// takes steps(m) + 1 steps and peaks at max(n, peak(m)), and it takes more
// steps than every smaller number only if m does (were some x < m to take as
// many steps as m, 2x < n would take as many as n). So after each steps
// record m the merger weighs 2m when its block comes, with figures it knows.
class RecordMerger {
public:
    // Continues a search of `kinds` from `start` (ResumePoint{} for a new one).
    explicit RecordMerger(const ResumePoint& start = {}, const RecordKinds& kinds = {});

    // The lines of the records among `found` and the doubles that fall in its
    // block; the block must begin at SearchedUpTo() + 1 (else ERangeError,
    // nothing merged).
    std::string Merge(const BlockCandidates& found);

    WideValue SearchedUpTo() const noexcept { return searchedUpTo_; }
    const RunningRecords& Records() const noexcept { return records_; }
    const WorkChecksum& Checked() const noexcept { return checked_; }

private:
    void Weigh(const RecordCandidate& candidate, std::string& lines);

    RecordKinds kinds_;
    WideValue searchedUpTo_;
    RunningRecords records_;
    WorkChecksum checked_;
    // Doubles of steps records still to come, in increasing order.
    std::deque<RecordCandidate> doubles_;
};

// 2m's figures from m's, or nothing when 2m would pass 2^128 - 1. 2m falls
// below itself at its first step, to m: its glide is 1.
std::optional<RecordCandidate> DoubleOf(const RecordCandidate& record);
