#pragma once

#include "records/resume_point.h"

#include <cstdint>
#include <optional>
#include <string_view>

// A check of a text (64-bit FNV-1a), continued from `previous` so that a file
// is checked as it grows.
std::uint64_t TextCheck(std::string_view text, std::uint64_t previous = 0xcbf29ce484222325u);

// Where the search that began at `start` (ResumePoint{} for one from 1) and
// whose record lines (as the merger writes them) are `lines` stands after
// covering start.searchedUpTo + 1 .. searchedUpTo, or nothing when they are
// not such lines: malformed, out of order, not beating the records before
// them, or with an n outside those numbers.
std::optional<ResumePoint> ResumePointOfLines(std::string_view lines, const ResumePoint& start,
                                              std::uint64_t searchedUpTo);
