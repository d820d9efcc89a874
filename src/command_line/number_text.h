#pragma once

#include "compute/big_value.h"
#include "compute/wide_value.h"

#include <string>
#include <string_view>
#include <variant>

// The numbers of the command-line programs, read one way in every mode:
// decimal digits, or hexadecimal ones behind $, 0x or x, a magnitude of any
// length (leading zeros and spaces allowed), from 1 up. Not the limit box's
// signed 64-bit reading, where hexadecimal wraps: on a command line
// 0xFFFFFFFFFFFFFFFF is 2^64 - 1. A refusal names the text behind the
// `place` it was given in, and why: "LIMIT -5: must be at least 1",
// "--from 12a: not a number: ...".

// The number, of any size, or the refusal.
std::variant<BigValue, std::string> ReadNumberText(const std::string& text, std::string_view place);

// The number, from 1 to 2^128 - 1, or the refusal.
std::variant<WideValue, std::string> ReadWideNumberText(const std::string& text,
                                                        std::string_view place);

// A range's or a search's limit, LIMIT, from 1 to 2^128 - 1, or the refusal.
std::variant<WideValue, std::string> ReadLimitText(const std::string& text);

// A range's or a search's first number, --from A, from 1 to `limit`, or the
// refusal.
std::variant<WideValue, std::string> ReadFirstNumberText(const std::string& text, WideValue limit);
