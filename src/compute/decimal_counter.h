#pragma once

#include "compute/wide_value.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The decimal form of a count that goes up by one at a time, carried along
// digit by digit so that it never has to be worked out from the value again.
class DecimalCounter {
public:
    // Room for every form up to 2^128, one past the largest range's last number.
    static constexpr std::size_t kWidth = kLongestWideDecimal + 1;

    // `start` must be below 2^128 - 1.
    explicit DecimalCounter(WideValue start) noexcept
        : length_(static_cast<std::size_t>(WriteDecimal(digits_.data(), start) - digits_.data())),
          last_(digits_[length_ - 1]) {}

    void Increment() noexcept {
        if (last_ != '9') {
            ++last_;
            return;
        }
        last_ = '0';
        std::size_t position = length_ - 1;
        while (position > 0 && digits_[position - 1] == '9') digits_[--position] = '0';
        if (position > 0) {
            ++digits_[position - 1];
            return;
        }
        // Only nines: they have all turned to zeros, and a one goes in front.
        digits_[length_ - 1] = '0';
        digits_[0] = '1';
        ++length_;
    }

    // Writes the form at `out`, which must have kWidth bytes of room (all of it
    // may be written), and returns the form's end: a copy of fixed size costs
    // a few moves where one of the form's own length would cost a call.
    char* CopyTo(char* out) const noexcept {
        std::memcpy(out, digits_.data(), kWidth);
        out[length_ - 1] = last_;
        return out + length_;
    }

private:
    // The last digit, which changes on nearly every increment, lives apart, so
    // that copying the others never waits for the store that changed it.
    std::array<char, kWidth> digits_{};
    std::size_t length_;
    char last_;
};
