#pragma once

#include "compute/decimal_counter.h"
#include "compute/decimal_form.h"

#include <cstddef>
#include <cstdint>

// The room a results line may take while it is formatted: every piece may
// write its full width, whatever its length turns out to be.
inline constexpr std::size_t kResultsLineRoom = DecimalCounter::kWidth + 2 * kLongestDecimal + 4;

// Writes "number TAB peak TAB steps CR LF" at `out`, which must have
// kResultsLineRoom bytes of room, and returns the line's end. Inline, because
// both writers call it once a number and a call would show in the run.
inline char* FormatResultsLine(char* out, const DecimalCounter& number, std::int64_t peak,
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
