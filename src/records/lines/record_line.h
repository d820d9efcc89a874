#pragma once

#include "records/values/record_candidate.h"
#include "records/values/record_kinds.h"

#include <optional>
#include <string>
#include <string_view>

// The records line, the one text form of a record in every file and output:
// the kind, n, its peak and its steps, and for the glide its glide, separated
// by TAB, in decimal without leading zeros, ended by CR LF:
//   steps TAB n TAB peak TAB steps        peak TAB n TAB peak TAB steps
//   glide TAB n TAB peak TAB steps TAB glide
struct RecordLineFields {
    RecordKind kind;
    // The glide is 0 on a steps or peak line, which does not give it.
    RecordCandidate record;
};

std::string RecordLine(RecordKind kind, const RecordCandidate& record);

// The kind a line begins with ("steps|peak|glide TAB ..."), whatever follows:
// how a text of several forms tells a records line from others.
std::optional<RecordKind> RecordLineKind(std::string_view line);

// The fields of a line given without its line end, or nothing when it is no
// such line: another kind, fields missing or left over, numbers that are not
// decimal or do not fit (n to 2^128 - 1, the peak to kLongestPeakDigits
// digits, steps and glide to 2^64 - 1). Only the form is read: whether the
// figures are those of n's trajectory, or written as RecordLine writes them,
// is the caller's to weigh.
std::optional<RecordLineFields> ReadRecordLine(std::string_view line);
