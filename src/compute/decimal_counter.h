#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The decimal form of a count that goes up by one at a time, carried along
// digit by digit so that it never has to be worked out from the value again.
class DecimalCounter {
public:
    // Room for every form up to 10^19, beyond the largest signed 64-bit value.
    static constexpr std::size_t kWidth = 20;

    // `start` must not be negative.
    explicit DecimalCounter(std::int64_t start) noexcept
        : length_(static_cast<std::size_t>(
              std::to_chars(digits_.data(), digits_.data() + kWidth, start).ptr - digits_.data())) {
    }

    void Increment() noexcept {
        std::size_t position = length_;
        while (position > 0 && digits_[position - 1] == '9') digits_[--position] = '0';
        if (position > 0) {
            ++digits_[position - 1];
            return;
        }
        // Only nines: they have all turned to zeros, and a one goes in front.
        digits_[0] = '1';
        digits_[length_++] = '0';
    }

    std::string_view Digits() const noexcept { return {digits_.data(), length_}; }

    // Writes the form at `out`, which must have kWidth bytes of room (all of it
    // may be written), and returns the form's end: a copy of fixed size costs
    // a few moves where one of the form's own length would cost a call.
    char* CopyTo(char* out) const noexcept {
        std::memcpy(out, digits_.data(), kWidth);
        return out + length_;
    }

private:
    std::array<char, kWidth> digits_{};
    std::size_t length_;
};
