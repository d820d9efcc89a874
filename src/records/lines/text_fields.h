#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text fields of the records lines and checkpoints: decimal numbers and
// peaks read off a text, hexadecimal checks, and the check of a text.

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
