#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The syntax the limit box accepts, for every number the programs read:
// leading spaces (code 32 only), at most one sign, then a decimal numeral or
// a hexadecimal one behind "$", "0x", "0X", "x" or "X", and nothing after the
// last digit.

// A text split by that syntax: its sign, its base and its digits, each of
// which is a digit of that base (there is at least one).
struct Numeral {
    bool negative;
    unsigned base;
    std::string_view digits;
};

// The parts of `text`, or nothing when it does not follow the syntax.
std::optional<Numeral> SplitNumeral(std::string_view text);

// The value of one digit of a numeral SplitNumeral accepted.
unsigned NumeralDigitValue(char digit) noexcept;

// Signed 64-bit integers: decimal values must fit without wrapping;
// hexadecimal numerals take at most 16 significant digits, read as a
// two's-complement pattern, and a "-" negates that value modulo 2^64.

// The value, or nothing when the text is not acceptable.
std::optional<std::int64_t> TryStrToInt64(std::string_view text);

// The value; EConvertError when the text is not acceptable.
std::int64_t StrToInt64(std::string_view text);

// Unsigned 128-bit integers, 0 to 2^128 - 1, decimal or hexadecimal alike
// ("-0" is 0; any other negative number is refused).
__extension__ typedef unsigned __int128 UInt128;
std::optional<UInt128> TryStrToUInt128(std::string_view text);
