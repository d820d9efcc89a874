#include "compute/decimal_form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(DecimalFormTest, EveryKindOfValueIsWrittenExactly) {
    // Around the short forms' range on both sides, each digit count, both ends
    // of the range, and a spread of values of every length and sign.
    std::vector<std::int64_t> values = {INT64_MIN, INT64_MIN + 1, INT64_MAX - 1, INT64_MAX};
    for (std::int64_t value = -1100; value <= 1100; ++value) values.push_back(value);
    for (std::int64_t power = 10;; power *= 10) {
        for (const std::int64_t value : {power - 1, power, -power, -power + 1})
            values.push_back(value);
        if (power > INT64_MAX / 10) break;
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const auto bits = static_cast<std::int64_t>(random());
        values.push_back(bits >> (i % 64));
    }
    for (const std::int64_t value : values) {
        char out[kLongestDecimal];
        char* const end = WriteDecimal(out, value);
        EXPECT_EQ(std::string(out, end), std::to_string(value)) << value;
    }
}

}  // namespace
