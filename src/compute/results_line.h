#pragma once

#include "compute/decimal_counter.h"
#include "compute/decimal_form.h"
#include "compute/peak_walker.h"
#include "compute/runaway_guard.h"
#include "compute/wide_value.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>

// The room a results line may take while it is formatted: every piece may
// write its full width, whatever its length turns out to be.
inline constexpr std::size_t kResultsLineRoom = DecimalCounter::kWidth + 2 * kLongestDecimal + 4;
// The same for a range's line, whose peak may pass 128 bits, though not the
// runaway bounds of a number below 2^128.
inline constexpr std::size_t kWideResultsLineRoom =
    kResultsLineRoom - kLongestDecimal + kLargestRangeValueBits * 30103 / 100000 + 2;

// Writes the decimal form of `peak` at `out`, which must have room for it.
inline char* WriteDecimal(char* out, const TrajectoryPeak& peak) {
    if (!peak.big) return WriteDecimal(out, peak.wide);
    const std::string digits = DecimalText(*peak.big);
    return std::copy(digits.begin(), digits.end(), out);
}

// Writes "number TAB peak TAB steps CR LF" at `out`, which must have
// kResultsLineRoom bytes of room (kWideResultsLineRoom for a WideValue peak),
// and returns the line's end. Inline, because both writers call it once a
// number and a call would show in the run.
template <class Peak>
inline char* FormatResultsLine(char* out, const DecimalCounter& number, const Peak& peak,
                               std::int64_t steps) noexcept {
    out = number.CopyTo(out);
    *out++ = '\t';
    out = WriteDecimal(out, peak);
    *out++ = '\t';
    out = WriteDecimal(out, steps);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}
