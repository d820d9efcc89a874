#pragma once

#include "records/values/record_kinds.h"
#include "records/values/resume_point.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where a slice of the number line from `from` on starts: after from - 1,
// with the bar set by the numbers FILE lists below `from` (the most steps and
// the highest peak among them, and the longest glide when `kinds` has it)
// and their steps records m with 2m from `from` on, whose doubles the merger
// weighs in the slice. Each listed number is followed anew; the figures a
// file gives are never trusted.
//
// The slice's lines are exactly the records of `from` .. its limit when FILE
// holds every record below `from` of each kind searched: the sieves drop a
// number that a smaller one beats, and that smaller one may lie below
// `from`, where only the bar speaks for it. So FILE is refused where it can
// be seen not to hold them (whole_list_check.h), and a records file of this
// tool whose checkpoint shows a slice, or a search short of from - 1.
//
// FILE lists record holders in any of three forms: the lines of a records
// file ("steps|peak TAB n TAB peak TAB steps", "glide TAB n TAB peak TAB steps
// TAB glide", CR LF or LF), the same under the heading "kind TAB n TAB peak
// TAB steps" (the published list), or an OEIS b-file ("index n", consecutive
// indices, "#" comments) of A006877 (steps) or A006884 (peak), named by that
// A-number in a comment or by the file's name (b006877.txt). Blank lines are
// skipped. ERecordsFileRefused, naming FILE and its line, for a file that is
// none of these, lists its numbers out of order or lacks records it must
// hold. Numbers up to 2^128 - 1 may be listed; those from `from` on are not
// followed.
ResumePoint SliceStart(const std::string& knownPath, WideValue from, const RecordKinds& kinds = {});

// The same from a list held in memory (`text`), named `name` in messages.
ResumePoint SliceStartFromList(const std::string& name, std::string_view text, WideValue from,
                               const RecordKinds& kinds = {});
