#pragma once

#include <array>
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

}  // namespace decimal_form_detail

// Writes the decimal form of `value` at `out`, which must have kLongestDecimal
// bytes of room (bytes past the form may be overwritten), and returns its end.
inline char* WriteDecimal(char* out, std::int64_t value) noexcept {
    // Step counts are nearly always below 1000: one table entry instead of a
    // division for every digit.
    if (static_cast<std::uint64_t>(value) < 1000) {
        const decimal_form_detail::ShortForm& form =
            decimal_form_detail::kShortForms[static_cast<std::size_t>(value)];
        std::memcpy(out, form.data(), form.size());
        return out + form[3];
    }
    return std::to_chars(out, out + kLongestDecimal, value).ptr;
}
