#pragma once

#include "compute/decimal_counter.h"
#include "compute/decimal_form.h"
#include "compute/wide_value.h"

#include <cstddef>
#include <cstdint>

// The room a results line may take while it is formatted: every piece may
// write its full width, whatever its length turns out to be.
inline constexpr std::size_t kResultsLineRoom = DecimalCounter::kWidth + 2 * kLongestDecimal + 4;
// The same for a range's line, whose peak may take 128 bits.
inline constexpr std::size_t kWideResultsLineRoom =
    kResultsLineRoom - kLongestDecimal + kLongestWideDecimal;

// Writes "number TAB peak TAB steps CR LF" at `out`, which must have
// kResultsLineRoom bytes of room (kWideResultsLineRoom for a WideValue peak),
// and returns the line's end. Inline, because both writers call it once a
// number and a call would show in the run.
template <class Peak>
inline char* FormatResultsLine(char* out, const DecimalCounter& number, Peak peak,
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
