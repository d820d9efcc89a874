#include "platform/rtl/int_conversion.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigitOf(unsigned base, char c) {
    return base == 16 ? HexDigitValue(c) >= 0 : c >= '0' && c <= '9';
}

// Length of a hexadecimal prefix at the start of `text`, 0 if there is none.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
    if (text.starts_with("0x") || text.starts_with("0X")) return 2;
    return 0;
}

// Magnitude of a decimal numeral, nothing past 2^63 (the magnitude of the most negative value).
std::optional<std::uint64_t> DecimalMagnitude(std::string_view digits) {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (kLimit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// The 64-bit pattern of a hexadecimal numeral of at most 16 significant digits.
std::optional<std::uint64_t> HexPattern(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (value >> 60 != 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

}  // namespace

std::optional<Numeral> SplitNumeral(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const std::size_t prefix = HexPrefixLength(text);
    const unsigned base = prefix > 0 ? 16 : 10;
    const std::string_view digits = text.substr(prefix);
    if (digits.empty()) return std::nullopt;
    for (const char c : digits) {
        if (!IsDigitOf(base, c)) return std::nullopt;
    }
    return Numeral{negative, base, digits};
}

unsigned NumeralDigitValue(char digit) noexcept {
    return static_cast<unsigned>(HexDigitValue(digit));
}

std::optional<std::int64_t> TryStrToInt64(std::string_view text) {
    const std::optional<Numeral> numeral = SplitNumeral(text);
    if (!numeral) return std::nullopt;
    const bool negative = numeral->negative;
    if (numeral->base == 16) {
        const std::optional<std::uint64_t> pattern = HexPattern(numeral->digits);
        if (!pattern) return std::nullopt;
        // Negation wraps modulo 2^64, as the pattern is a two's-complement value.
        return static_cast<std::int64_t>(negative ? std::uint64_t{0} - *pattern : *pattern);
    }
    const std::optional<std::uint64_t> magnitude = DecimalMagnitude(numeral->digits);
    if (!magnitude) return std::nullopt;
    if (negative) return static_cast<std::int64_t>(std::uint64_t{0} - *magnitude);
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (*magnitude > kLargest) return std::nullopt;
    return static_cast<std::int64_t>(*magnitude);
}

std::optional<UInt128> TryStrToUInt128(std::string_view text) {
    const std::optional<Numeral> numeral = SplitNumeral(text);
    if (!numeral) return std::nullopt;
    constexpr UInt128 kLargest = ~UInt128{0};
    UInt128 value = 0;
    for (const char c : numeral->digits) {
        const unsigned digit = NumeralDigitValue(c);
        if (value > (kLargest - digit) / numeral->base) return std::nullopt;
        value = value * numeral->base + digit;
    }
    if (numeral->negative && value != 0) return std::nullopt;
    return value;
}

std::int64_t StrToInt64(std::string_view text) {
    if (const std::optional<std::int64_t> value = TryStrToInt64(text)) return *value;
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}
