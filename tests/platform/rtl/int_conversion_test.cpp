#include "platform/rtl/int_conversion.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::string Repeat(char c, std::size_t count) { return std::string(count, c); }

// Shows control characters of a text so a failing case names its input unambiguously.
std::string Escaped(const std::string& text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127) {
            shown += c;
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kHex[code >> 4];
            shown += kHex[code & 15];
        }
    }
    return shown + "\"";
}

struct AcceptedText {
    std::string text;
    std::int64_t value;
};

std::ostream& operator<<(std::ostream& out, const AcceptedText& c) {
    return out << Escaped(c.text) << " -> " << c.value;
}

struct RejectedText {
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const RejectedText& c) {
    return out << Escaped(c.text);
}

std::vector<AcceptedText> AcceptedTexts() {
    return {
        // Decimal with its optional decorations.
        {"100", 100},
        {"+100", 100},
        {"0100", 100},
        {"   100", 100},
        {"-5", -5},
        {"-2", -2},
        {"-1", -1},
        {"0", 0},
        {"-0", 0},
        {"+0", 0},
        {"  -7", -7},
        {"134217726", 134217726},
        {"134217727", 134217727},
        // Decimal bounds: both ends of the range, also behind leading zeros.
        {"9223372036854775807", kMax},
        {"+9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"-9223372036854775807", kMin + 1},
        {Repeat('0', 30) + "9223372036854775807", kMax},
        {"-" + Repeat('0', 30) + "9223372036854775808", kMin},
        // Every hexadecimal prefix, both letter cases of the digits.
        {"$64", 100},
        {"0x64", 100},
        {"0X64", 100},
        {"x64", 100},
        {"X64", 100},
        {"-$64", -100},
        {"+0x64", 100},
        {"  -x1A", -26},
        {"0XaBcDeF", 0xABCDEF},
        {"$0", 0},
        {"-$0", 0},
        {"$00", 0},
        // Sixteen significant hexadecimal digits form a two's-complement pattern.
        {"$" + Repeat('F', 16), -1},
        {"$" + Repeat('f', 16), -1},
        {"$8" + Repeat('0', 15), kMin},
        {"$7" + Repeat('F', 15), kMax},
        {"$" + Repeat('0', 20) + Repeat('F', 16), -1},
        {"0x" + Repeat('0', 20) + "1", 1},
        // A minus negates the pattern modulo 2^64.
        {"-$" + Repeat('F', 16), 1},
        {"-$8" + Repeat('0', 15), kMin},
        {"-$7" + Repeat('F', 15), kMin + 1},
        {"-0x0" + Repeat('F', 16), 1},
    };
}

std::vector<RejectedText> RejectedTexts() {
    return {
        // Blanks: only leading code-32 spaces are skipped.
        {""},
        {"   "},
        {"100 "},
        {"\t100"},
        {"\n100"},
        {"\v100"},
        {"\r100"},
        {"\xA0" "100"},
        {"\xC2\xA0" "100"},
        {"100\0"s},
        {"\0"s "100"},
        {"- 5"},
        {"1 000"},
        // Signs.
        {"-"},
        {"+"},
        {"--1"},
        {"+-1"},
        {"5-"},
        {"$-5"},
        {"$+5"},
        {"0x-5"},
        // Prefixes without digits, misplaced or doubled.
        {"$"},
        {"0x"},
        {"0X"},
        {"x"},
        {"-$"},
        {"00x5"},
        {"0$5"},
        {"$$5"},
        {"0x0x5"},
        {"0b101"},
        {"$G"},
        {"0xg"},
        // Not integers.
        {"1e3"},
        {"1.0"},
        {"1,000"},
        {"12a"},
        {"ABC"},
        // Decimal beyond the range: never wraps.
        {"9223372036854775808"},
        {"-9223372036854775809"},
        {"18446744073709551615"},
        {"18446744073709551616"},
        {"18446744073709551617"},
        {"-18446744073709551616"},
        {Repeat('9', 40)},
        // Hexadecimal with a 17th significant digit.
        {"$1" + Repeat('0', 16)},
        {"-$1" + Repeat('0', 16)},
        {"$" + Repeat('F', 17)},
        {"0x" + Repeat('0', 5) + "1" + Repeat('0', 16)},
    };
}

class AcceptedLimitText : public testing::TestWithParam<AcceptedText> {};

TEST_P(AcceptedLimitText, ReadsItsValue) {
    const AcceptedText& c = GetParam();
    EXPECT_EQ(TryStrToInt64(c.text), std::optional<std::int64_t>(c.value));
    EXPECT_EQ(StrToInt64(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, AcceptedLimitText, testing::ValuesIn(AcceptedTexts()));

class RejectedLimitText : public testing::TestWithParam<RejectedText> {};

TEST_P(RejectedLimitText, IsRefused) {
    const RejectedText& c = GetParam();
    EXPECT_EQ(TryStrToInt64(c.text), std::nullopt);
    EXPECT_THROW(StrToInt64(c.text), EConvertError);
}

INSTANTIATE_TEST_SUITE_P(Texts, RejectedLimitText, testing::ValuesIn(RejectedTexts()));

// The 128-bit reading follows the same syntax: whatever the limit box
// refuses for its form, it refuses too; it differs only in the range of
// values and in reading hexadecimal as a plain unsigned number.
TEST(TryStrToUInt128, ReadsTheLimitSyntaxUpToTwoToTheOneHundredTwentyEight) {
    const UInt128 kTop = ~UInt128{0};
    const struct {
        std::string text;
        std::optional<UInt128> value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"  +100", 100},
        {"9223372036854775808", UInt128{1} << 63},
        {"18446744073709551616", UInt128{1} << 64},
        {"340282366920938463463374607431768211455", kTop},
        {"$" + Repeat('F', 16), UINT64_MAX},
        {"0x1" + Repeat('0', 16), UInt128{1} << 64},
        {"$" + Repeat('0', 40) + Repeat('f', 32), kTop},
        {"340282366920938463463374607431768211456", std::nullopt},
        {"$1" + Repeat('0', 32), std::nullopt},
        {Repeat('9', 40), std::nullopt},
        {"-1", std::nullopt},
        {"-$1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TryStrToUInt128(c.text), c.value) << Escaped(c.text);
    for (const RejectedText& c : RejectedTexts()) {
        if (SplitNumeral(c.text)) continue;
        EXPECT_EQ(TryStrToUInt128(c.text), std::nullopt) << c;
    }
}

// Handlers catch the common base, so the conversion failure must be reachable through it.
TEST(StrToInt64, FailureIsAnExceptionOfTheFamily) {
    try {
        StrToInt64("12a");
        FAIL() << "no exception for an unacceptable text";
    } catch (const Exception& failure) {
        EXPECT_NE(dynamic_cast<const EConvertError*>(&failure), nullptr);
        EXPECT_FALSE(failure.Message().empty());
    }
}

}  // namespace
