#include "records/lines/text_fields.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

std::uint64_t TextCheck(std::string_view text, std::uint64_t previous) {
    std::uint64_t check = previous;
    for (const char c : text) {
        check ^= static_cast<unsigned char>(c);
        check *= 0x100000001b3u;
    }
    return check;
}

std::string HexText(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::optional<WideValue> TakeDecimal(std::string_view& text) {
    WideValue value = 0;
    std::size_t used = 0;
    for (; used < text.size() && text[used] >= '0' && text[used] <= '9'; ++used) {
        const unsigned digit = static_cast<unsigned>(text[used] - '0');
        if (value > (~WideValue{0} - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (used == 0) return std::nullopt;
    text.remove_prefix(used);
    return value;
}

std::optional<TrajectoryPeak> TakeDecimalPeak(std::string_view& text) {
    if (const std::optional<WideValue> wide = TakeDecimal(text)) return TrajectoryPeak(*wide);
    // Past 2^128 - 1, or no number at all.
    const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0 || digits > kLongestPeakDigits) return std::nullopt;
    std::optional<BigValue> big = TryStrToBig(text.substr(0, digits));
    if (!big) return std::nullopt;
    text.remove_prefix(digits);
    return TrajectoryPeak(std::move(*big));
}
