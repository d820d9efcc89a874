/*
 * Checks the helpers that turn strings of decimal digits into a log2, a double, a bounded integer
 * or text for a reader. Two shared constants go past what 64 or 128 bits hold, and the expected
 * sizes are computed from their powers, not from the digits. A text that is no plain decimal, or
 * passes its limit, is expected to end in ELineRefused.
 */
#include "plot/decimal_text.h"

#include "plot/plot_errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// 2^200 and 3^500 (239 digits), by exact arithmetic.
constexpr char kTwoTo200[] = "1606938044258990275541962092341162602522202993782792835301376";
const std::string kThreeTo500 =
    "363602917958699368423852670795433191180233850260016230403460358325806001915838954841985082629793887"
    "833081797025344038557528559315170130661429924309165620257800217712478476434501253428365658132099725"
    "90371590152578728008385990139795377610001";

TEST(DecimalText, SizesOfNumbersOfAnyLength) {
    EXPECT_EQ(DecimalLog2("1"), 0);
    EXPECT_EQ(DecimalLog2("1024"), 10);
    EXPECT_EQ(DecimalLog2("0001024"), 10);
    EXPECT_NEAR(DecimalLog2(kTwoTo200), 200, 1e-12);
    EXPECT_NEAR(DecimalLog2(kThreeTo500), 500 * std::log2(3.0), 1e-9);
    EXPECT_EQ(DecimalValue("9232"), 9232);
    // These digits are 2^128 - 1, which has no exact double; the nearest one is 2^128.
    EXPECT_DOUBLE_EQ(DecimalValue("340282366920938463463374607431768211455"), std::ldexp(1.0, 128));
    EXPECT_DOUBLE_EQ(DecimalValue(kTwoTo200), std::ldexp(1.0, 200));
    // 400 nines pass the largest double, about 1.8 * 10^308, so infinity comes back and not an
    // exception.
    EXPECT_TRUE(std::isinf(DecimalValue(std::string(400, '9'))));
}

TEST(DecimalText, DecimalsAndSmallDecimals) {
    // The last text is a full-width 1, so a digit outside ASCII is refused as well.
    for (const char* text : {"", "-1", "+1", "1 ", " 1", "1e3", "0x10", "１"}) {
        EXPECT_FALSE(IsDecimal(text)) << text;
        EXPECT_THROW(SmallDecimal(text, 1000, "the steps"), ELineRefused) << text;
    }
    EXPECT_TRUE(IsDecimal(std::string(300, '5')));
    EXPECT_EQ(SmallDecimal("1000", 1000, "the steps"), 1000u);
    // The limit itself is still accepted, even where one more would overflow 64 bits.
    EXPECT_EQ(SmallDecimal("18446744073709551615", UINT64_MAX, "x"), UINT64_MAX);
    try {
        SmallDecimal("1001", 1000, "the steps");
        FAIL();
    } catch (const ELineRefused& refusal) {
        EXPECT_EQ(refusal.Message(), "the steps passes 1000");
    }
}

TEST(DecimalText, GroupedDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"}, {"7", "7"}, {"999", "999"}, {"1000", "1,000"}, {"0010000000", "10,000,000"},
        {"123456789012", "123,456,789,012"}};
    for (const auto& [digits, grouped] : cases) EXPECT_EQ(GroupedDigits(digits), grouped) << digits;
}

TEST(DecimalText, ReadableDecimalsKeepBothEndsOfALongNumber) {
    // Up to 24 digits are grouped in full, from 25 on the first and last six remain. Leading zeros
    // are dropped before counting: "000" before 61 digits still reads as 61.
    const std::pair<std::string, std::string> cases[] = {
        {"9232", "9,232"},
        {std::string(24, '9'), "999,999,999,999,999,999,999,999"},
        {"1" + std::string(24, '0'), "100000\u2026000000 (25 digits)"},
        {"000" + std::string(kTwoTo200), "160693\u2026301376 (61 digits)"},
        {kThreeTo500, "363602\u2026610001 (239 digits)"},
        {std::string(1234, '7'), "777777\u2026777777 (1,234 digits)"}};
    for (const auto& [digits, readable] : cases) EXPECT_EQ(ReadableDecimal(digits), readable) << digits;
}

}  // namespace
