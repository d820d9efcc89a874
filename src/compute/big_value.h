#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <optional>
#include <string>
#include <string_view>

// Trajectory values past 128 bits, exact at any size. A value that passes
// 2^128 is rare and short-lived, so a header-only type that builds on every
// platform the programs run on does; its small values live inline.
using BigValue = boost::multiprecision::cpp_int;

// A number of any length in the syntax the limit box accepts
// (platform/rtl/int_conversion.h), or nothing when the text does not follow it.
std::optional<BigValue> TryStrToBig(std::string_view text);

// The decimal form of `value`, at least 0.
std::string DecimalText(const BigValue& value);
