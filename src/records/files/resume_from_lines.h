#pragma once

#include "records/values/record_kinds.h"
#include "records/values/resume_point.h"

#include <optional>
#include <string_view>

// Where the search of `kinds` that began at `start` (ResumePoint{} for one
// from 1) and whose record lines (as the merger writes them) are `lines`
// stands after covering start.searchedUpTo + 1 .. searchedUpTo, or nothing
// when they are not such lines: malformed, of another kind, out of order,
// not beating the records before them, or with an n outside those numbers.
// The checksum is start's: the lines do not hold it.
std::optional<ResumePoint> ResumePointOfLines(std::string_view lines, const ResumePoint& start,
                                              WideValue searchedUpTo, const RecordKinds& kinds = {});
