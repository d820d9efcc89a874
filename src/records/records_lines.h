#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"
#include "records/record_kinds.h"
#include "records/resume_point.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A check of a text (64-bit FNV-1a), continued from `previous` so that a file
// is checked as it grows.
std::uint64_t TextCheck(std::string_view text, std::uint64_t previous = 0xcbf29ce484222325u);

// Sixteen lower-case hexadecimal digits: how checks and checksums are written.
std::string HexText(std::uint64_t value);

// A decimal number up to 2^128 - 1 taken off the front of `text`; nothing,
// with `text` as it was, when it begins with no digit or the number does not fit.
std::optional<WideValue> TakeDecimal(std::string_view& text);

// The longest decimal peak a records line holds: a trajectory of a number
// below 2^128 stays below 2^1280 (runaway_guard.h), 386 digits.
inline constexpr std::size_t kLongestPeakDigits = 386;

// A decimal peak of any size up to kLongestPeakDigits, taken off the front of
// `text` as TakeDecimal takes a number.
std::optional<TrajectoryPeak> TakeDecimalPeak(std::string_view& text);

// Where the search of `kinds` that began at `start` (ResumePoint{} for one
// from 1) and whose record lines (as the merger writes them) are `lines`
// stands after covering start.searchedUpTo + 1 .. searchedUpTo, or nothing
// when they are not such lines: malformed, of another kind, out of order,
// not beating the records before them, or with an n outside those numbers.
// The checksum is start's: the lines do not hold it.
std::optional<ResumePoint> ResumePointOfLines(std::string_view lines, const ResumePoint& start,
                                              WideValue searchedUpTo, const RecordKinds& kinds = {});
