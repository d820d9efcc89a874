#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The tool's numbers as the files hold them: decimal digits of any length.
// Pictures need only their size, so no number is refused for being large.

// At least one digit and nothing else.
bool IsDecimal(std::string_view text) noexcept;

// The value as a double (rounded; beyond the double range, infinity). Only for
// IsDecimal text.
double DecimalValue(std::string_view text) noexcept;

// log2 of the value, for values of any number of digits; minus infinity for 0.
// Only for IsDecimal text.
double DecimalLog2(std::string_view text) noexcept;

// The value, or ELineRefused naming `what` when the text is not a decimal
// number or passes `largest`.
std::uint64_t SmallDecimal(std::string_view text, std::uint64_t largest, std::string_view what);

// ELineRefused for a number `what` past `largest`, read by SmallDecimal or
// otherwise: "the steps passes 9007199254740992".
[[noreturn]] void RefusePassing(std::string_view what, std::uint64_t largest);

// 10000000 as "10,000,000", digit groups that read the same in every locale.
std::string GroupedDigits(std::string_view digits);

// A number as a title or a legend tells it: grouped digits up to 24 digits;
// past that its first and last digits and its length, "107150…069375 (302
// digits)", as all the digits would run off the picture.
std::string ReadableDecimal(std::string_view digits);
