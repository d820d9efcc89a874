/*
 * Turns strings of decimal digits into doubles, logarithms, bounded integers and readable text.
 * Leading zeros are stripped first wherever a length matters, so the number of digits tells the
 * size of the value. The first 18 digits go through integer arithmetic, and what lies beyond them
 * is either left to the library or counted as powers of ten.
 */
#include "plot/decimal_text.h"

#include "plot/plot_errors.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// More digits than a double holds: the rest only scale the value.
constexpr std::size_t kSignificantDigits = 18;

// Text of zeros alone becomes an empty view, which LeadingDigits reads as 0 and GroupedDigits
// writes as "0".
std::string_view WithoutLeadingZeros(std::string_view text) noexcept {
    const auto first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The first kSignificantDigits digits as an integer, and how many digits follow them.
std::uint64_t LeadingDigits(std::string_view digits, std::size_t& dropped) noexcept {
    // Eighteen digits stay below 10^18, so the sum cannot overflow 64 bits.
    const std::size_t kept = digits.size() < kSignificantDigits ? digits.size() : kSignificantDigits;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kept; ++i) value = value * 10 + static_cast<unsigned>(digits[i] - '0');
    dropped = digits.size() - kept;
    return value;
}

}  // namespace

bool IsDecimal(std::string_view text) noexcept {
    if (text.empty()) return false;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return false;
    }
    return true;
}

// Most of a table's numbers fit 64 bits, converted exactly and fast; longer
// ones are rounded as a compiler rounds a literal.
double DecimalValue(std::string_view text) noexcept {
    const std::string_view digits = WithoutLeadingZeros(text);
    if (digits.size() <= kSignificantDigits) {
        std::size_t dropped = 0;
        return static_cast<double>(LeadingDigits(digits, dropped));
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On a range error from_chars leaves value at 0, so infinity has to be given explicitly; a
    // whole number this long can only be too large.
    return error == std::errc::result_out_of_range ? std::numeric_limits<double>::infinity() : value;
}

double DecimalLog2(std::string_view text) noexcept {
    std::size_t dropped = 0;
    const std::uint64_t leading = LeadingDigits(WithoutLeadingZeros(text), dropped);
    // Each dropped digit multiplies the value by ten. For 1 with 20 zeros, the leading part is
    // 10^17 and 3 digits are dropped: 17 and 3 times log2(10), about 66.44.
    return std::log2(static_cast<double>(leading)) +
           static_cast<double>(dropped) * std::log2(10.0);
}

std::uint64_t SmallDecimal(std::string_view text, std::uint64_t largest, std::string_view what) {
    if (!IsDecimal(text)) throw ELineRefused(std::string(what) + " is not a decimal number");
    std::uint64_t value = 0;
    for (const char digit : text) {
        const auto next = static_cast<unsigned>(digit - '0');
        // With largest 255 and value 25, a next digit of 5 passes, as 250 / 10 is 25, while a 6 is
        // refused, as 249 / 10 is 24.
        if (value > (largest - next) / 10) RefusePassing(what, largest);
        value = value * 10 + next;
    }
    return value;
}

void RefusePassing(std::string_view what, std::uint64_t largest) {
    throw ELineRefused(std::string(what) + " passes " + std::to_string(largest));
}

std::string GroupedDigits(std::string_view digits) {
    std::string grouped(WithoutLeadingZeros(digits));
    if (grouped.empty()) return "0";
    // Working from the right leaves the positions still to come unshifted: 1234567 gets commas at
    // 4 and then at 1. The index is signed so that it can fall below zero and end the loop.
    for (auto position = static_cast<std::ptrdiff_t>(grouped.size()) - 3; position > 0; position -= 3) {
        grouped.insert(static_cast<std::size_t>(position), 1, ',');
    }
    return grouped;
}

std::string ReadableDecimal(std::string_view digits) {
    constexpr std::size_t kMostDigitsWhole = 24;
    constexpr std::size_t kDigitsEachEnd = 6;
    const std::string_view number = WithoutLeadingZeros(digits);
    if (number.size() <= kMostDigitsWhole) return GroupedDigits(number);
    return std::string(number.substr(0, kDigitsEachEnd)) + "\u2026" +
           std::string(number.substr(number.size() - kDigitsEachEnd)) + " (" +
           GroupedDigits(std::to_string(number.size())) + " digits)";
}
