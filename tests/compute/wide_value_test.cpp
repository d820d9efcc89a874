#include "compute/wide_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The decimal form by the schoolbook method, the slow way.
std::string SlowDecimal(WideValue value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

TEST(WideValueTest, DecimalFormsOnBothSidesOfEveryWordBoundary) {
    const WideValue top = ~WideValue{0};
    const WideValue tenTo19 = 10000000000000000000u;
    for (const WideValue around : {WideValue{0}, static_cast<WideValue>(INT64_MAX),
                                   WideValue{UINT64_MAX}, tenTo19, tenTo19 * tenTo19,
                                   WideValue{1} << 126, top - 5}) {
        for (WideValue value = around; value <= around + 5 && value >= around; ++value) {
            char out[kLongestWideDecimal];
            EXPECT_EQ(std::string(out, WriteDecimal(out, value)), SlowDecimal(value));
        }
    }
    // Inner pieces with leading zeros: 10^38 + 7 and 10^19 * 5 + 3.
    for (const WideValue value : {tenTo19 * tenTo19 * 10 + 7, tenTo19 * 5 + 3}) {
        char out[kLongestWideDecimal];
        EXPECT_EQ(std::string(out, WriteDecimal(out, value)), SlowDecimal(value));
    }
}

TEST(WideValueTest, TriplingFailsRatherThanWrapsAtTheTop) {
    // 2^128 - 4 = 3 * kLargestTriplable: the last tripling that fits lands
    // two below the top.
    EXPECT_EQ(TriplePlusOne(kLargestTriplable), ~WideValue{0} - 2);
    EXPECT_THROW(TriplePlusOne(kLargestTriplable + 1), EIntOverflow);
    EXPECT_EQ(TriplePlusOne(WideValue{27}), WideValue{82});
}

}  // namespace
