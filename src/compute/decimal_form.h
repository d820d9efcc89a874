#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The longest decimal form of a signed 64-bit value, that of INT64_MIN.
inline constexpr std::size_t kLongestDecimal = 20;

namespace decimal_form_detail {

// The forms of 0 to 999, each as up to three digits followed by its length.
using ShortForm = std::array<char, 4>;

constexpr std::array<ShortForm, 1000> MakeShortForms() {
    std::array<ShortForm, 1000> forms{};
    for (int value = 0; value < 1000; ++value) {
        ShortForm& form = forms[static_cast<std::size_t>(value)];
        const int length = value < 10 ? 1 : value < 100 ? 2 : 3;
        for (int position = length - 1, rest = value; position >= 0; --position, rest /= 10)
            form[static_cast<std::size_t>(position)] = static_cast<char>('0' + rest % 10);
        form[3] = static_cast<char>(length);
    }
    return forms;
}

inline constexpr std::array<ShortForm, 1000> kShortForms = MakeShortForms();

inline char* WriteShortForm(char* out, std::int64_t value) noexcept {
    const ShortForm& form = kShortForms[static_cast<std::size_t>(value)];
    std::memcpy(out, form.data(), form.size());
    return out + form[3];
}

// The eight digits of a value below 10^8, leading zeros included, one a byte
// (not yet characters) in writing order when the word is stored little-endian.
// The value is split in one word into two groups of four digits, each of
// those into two of two, and each of those into two digits, dividing all the
// groups at once by multiplying with a scaled reciprocal.
constexpr std::uint64_t EightDigits(std::uint64_t value) noexcept {
    const std::uint64_t fours = value / 10000 | value % 10000 << 32;
    const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F'0000007F;
    const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = (twos * 103 >> 10) & 0x000F000F'000F000F;
    return tens | (twos - tens * 10) << 8;
}

constexpr std::uint64_t kZeroCharacters = 0x30303030'30303030;

// Writes the digits of EightDigits without their leading zeros (there must be
// a digit other than zero); 8 bytes of room.
inline char* WriteWithoutLeadingZeros(char* out, std::uint64_t digits) noexcept {
    const int leadingZeros = std::countr_zero(digits) / 8;
    const std::uint64_t characters = (digits + kZeroCharacters) >> (8 * leadingZeros);
    std::memcpy(out, &characters, sizeof characters);
    return out + 8 - leadingZeros;
}

// Values from 1 to 10^16 - 1, such as peaks, in at most two words of eight
// digits; 16 bytes of room.
inline char* WritePositiveBelow10To16(char* out, std::uint64_t value) noexcept {
    const std::uint64_t high = value / 100000000;
    if (high == 0) return WriteWithoutLeadingZeros(out, EightDigits(value));
    out = WriteWithoutLeadingZeros(out, EightDigits(high));
    const std::uint64_t low = EightDigits(value % 100000000) + kZeroCharacters;
    std::memcpy(out, &low, sizeof low);
    return out + 8;
}

}  // namespace decimal_form_detail

// Writes the decimal form of `value` at `out`, which must have kLongestDecimal
// bytes of room (bytes past the form may be overwritten), and returns its end.
inline char* WriteDecimal(char* out, std::int64_t value) noexcept {
    using namespace decimal_form_detail;
    // Step counts are nearly always below 1000: one table entry instead of a
    // division for every digit.
    if (static_cast<std::uint64_t>(value) < 1000) return WriteShortForm(out, value);
    // Peaks: eight digits at a time, which takes the byte order of a stored word.
    if constexpr (std::endian::native == std::endian::little) {
        if (value > 0 && value < 10000000000000000) {
            return WritePositiveBelow10To16(out, static_cast<std::uint64_t>(value));
        }
    }
    return std::to_chars(out, out + kLongestDecimal, value).ptr;
}
