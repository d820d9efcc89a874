#pragma once

#include "compute/decimal_form.h"
#include "platform/rtl/exceptions.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

// Trajectory values past the window's cap: a number below 2^63 can climb past
// 2^64 (the path records do), but none below 2^63 reaches 2^126. Values past
// 128 bits go on in BigValue (trajectory_walk.h), never wrapped around.
__extension__ typedef unsigned __int128 WideValue;

// The largest x whose 3x + 1 still fits: (2^128 - 2) / 3.
inline constexpr WideValue kLargestTriplable = (~WideValue{0} - 1) / 3;

// 3x + 1 of an odd x, or EIntOverflow when it would not fit in 128 bits: for
// loops that must stay in 128 bits.
inline WideValue TriplePlusOne(WideValue x) {
    if (x > kLargestTriplable) [[unlikely]] {
        throw EIntOverflow();
    }
    return 3 * x + 1;
}

// The longest decimal form of a 128-bit value, that of 2^128 - 1.
inline constexpr std::size_t kLongestWideDecimal = 39;

// Writes the decimal form of `value` at `out`, which must have
// kLongestWideDecimal bytes of room (bytes past the form may be overwritten),
// and returns its end. Values below 2^63, nearly all of them, take the
// narrow form's fast paths.
inline char* WriteDecimal(char* out, WideValue value) noexcept {
    if (value <= static_cast<WideValue>(INT64_MAX)) {
        return WriteDecimal(out, static_cast<std::int64_t>(value));
    }
    // Nineteen digits at a time from the low end, so each piece fits a word.
    constexpr std::uint64_t kPiece = 10000000000000000000u;
    std::uint64_t pieces[3];
    int count = 0;
    do {
        pieces[count++] = static_cast<std::uint64_t>(value % kPiece);
        value /= kPiece;
    } while (value != 0);
    char* end = std::to_chars(out, out + 20, pieces[count - 1]).ptr;
    for (int i = count - 2; i >= 0; --i) {
        char digits[20];
        char* const last = std::to_chars(digits, digits + 20, pieces[i]).ptr;
        const std::ptrdiff_t length = last - digits;
        std::memset(end, '0', static_cast<std::size_t>(19 - length));
        std::memcpy(end + (19 - length), digits, static_cast<std::size_t>(length));
        end += 19;
    }
    return end;
}

// The number of zero bits below the lowest one, for x > 0: the halvings
// that make an even x odd.
inline int TrailingZeros(WideValue x) noexcept {
    const auto low = static_cast<std::uint64_t>(x);
    return low != 0 ? std::countr_zero(low)
                    : 64 + std::countr_zero(static_cast<std::uint64_t>(x >> 64));
}

// The largest x whose 3x + 1 still fits in 64 bits: (2^64 - 2) / 3.
inline constexpr std::uint64_t kLargestNarrowTriplable = (UINT64_MAX - 1) / 3;

// The number of bits `value` takes, 0 for 0.
inline std::uint64_t BitWidth(WideValue value) noexcept {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0
               ? 64 + static_cast<std::uint64_t>(std::bit_width(high))
               : static_cast<std::uint64_t>(std::bit_width(static_cast<std::uint64_t>(value)));
}

// The decimal form of `value`, for messages.
inline std::string DecimalText(WideValue value) {
    char digits[kLongestWideDecimal];
    return std::string(digits, WriteDecimal(digits, value));
}
