#pragma once

#include "compute/wide_value.h"
#include "records/values/work_checksum.h"

#include <string>

// What a records search tells its user it has done, the same in every program.

// What the convergence check proved of first .. searchedUpTo, with the
// checksum of its work and the part the sum covers when it is not the whole:
// "checked 1 .. B: every number of 1 .. B reaches 1; checksum C". A slice
// shows only that its numbers fall below themselves or to a smaller number
// that does, which may lie below its first number A; so for a slice
// "checked A .. B: every number of A .. B reaches 1 if every number below A
// does; checksum C".
std::string CheckedText(WideValue first, WideValue searchedUpTo, const WorkChecksum& checked);

// "stopped after searching A .. B of LIMIT", A the first number, the counts
// grouped as the progress line groups them ("stopped before any number of
// A .. LIMIT was searched" when B is below A).
std::string SearchStoppedText(WideValue first, WideValue searchedUpTo, WideValue limit);

// What a resume of a search that already reached `limit` says:
// "PATH: already searched A .. B, which covers LIMIT; nothing to do".
std::string AlreadySearchedText(const std::string& path, WideValue first, WideValue searchedUpTo,
                                WideValue limit);
