#pragma once

#include "records/record_kinds.h"
#include "records/resume_point.h"

#include <cstdint>
#include <optional>
#include <string>

// Where a slice of the number line from `from` on starts: after from - 1,
// with the bar set by the numbers FILE lists below `from` (the most steps and
// the highest peak among them, and the longest glide when `kinds` has it)
// and their steps records m with 2m from `from` on, whose doubles the merger
// weighs in the slice. Each listed number is followed anew; the figures a
// file gives are never trusted.
//
// FILE lists record holders in any of three forms: the lines of a records
// file ("steps|peak TAB n TAB peak TAB steps", "glide TAB n TAB peak TAB steps
// TAB glide", CR LF or LF), the same under
// the heading "kind TAB n TAB peak TAB steps" (the published list), or an
// OEIS b-file ("index n", consecutive indices, "#" comments). Blank lines
// are skipped. ERecordsFileRefused, naming FILE and its line, for a file that
// is none of these, lists its numbers out of order or lists none below
// `from` > 1. Numbers up to 2^128 - 1 may be listed; those from `from` on
// are not followed.
ResumePoint SliceStart(const std::string& knownPath, WideValue from, const RecordKinds& kinds = {});

// The start a request asks for: nothing when it names no first number (a
// resume then continues from where its file started, a new search starts
// at 1), a search from 1 when it names 1 without a known file, else the slice.
std::optional<ResumePoint> AskedStart(std::optional<WideValue> from,
                                      const std::optional<std::string>& knownPath,
                                      const RecordKinds& kinds = {});
