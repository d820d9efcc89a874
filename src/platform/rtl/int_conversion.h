#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Text to signed 64-bit integer, with the syntax the limit box accepts:
// leading spaces (code 32 only), at most one sign, then a decimal numeral or
// a hexadecimal one behind "$", "0x", "0X", "x" or "X", and nothing after the
// last digit. Decimal values must fit without wrapping; hexadecimal numerals
// take at most 16 significant digits, read as a two's-complement pattern, and
// a "-" negates that value modulo 2^64.

// The value, or nothing when the text is not acceptable.
std::optional<std::int64_t> TryStrToInt64(std::string_view text);

// The value; EConvertError when the text is not acceptable.
std::int64_t StrToInt64(std::string_view text);
