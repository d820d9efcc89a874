// Checks TryStrToInt64 and StrToInt64 against a small reference reader of limit texts.
//
// The reference walks the text with an explicit state machine and keeps the value in
// 128-bit arithmetic, reducing it to 64 bits only at the end, so it shares neither the
// structure nor the overflow checks of the reader under test.

#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

// __extension__ keeps -Wpedantic quiet about the non-standard type.
__extension__ typedef __int128 Int128;

constexpr Int128 kTwoTo63 = Int128{1} << 63;
constexpr Int128 kTwoTo64 = Int128{1} << 64;
// Any magnitude beyond this is out of range either way; stopping here keeps 128 bits enough.
constexpr Int128 kMagnitudeCap = kTwoTo64 + 1;

enum class State {
    Blanks,         // nothing but spaces so far
    Signed,         // just after the sign
    LeadingZero,    // a "0" that may be a decimal numeral or the start of "0x"
    Decimal,        // inside a decimal numeral
    HexExpected,    // just after a hexadecimal prefix
    Hexadecimal,    // inside a hexadecimal numeral
    Refused,
};

int DigitIn(std::string_view digits, char c) {
    const std::size_t at = digits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at % 16);
}

int DecimalDigit(char c) { return DigitIn("0123456789", c); }

int HexDigit(char c) { return DigitIn("0123456789abcdef0123456789ABCDEF", c); }

bool IsHexPrefix(char c) { return c == '$' || c == 'x' || c == 'X'; }

// The signed 64-bit number congruent to `value` modulo 2^64.
std::int64_t Reduced(Int128 value) {
    Int128 r = value % kTwoTo64;
    if (r < 0) r += kTwoTo64;
    if (r >= kTwoTo63) r -= kTwoTo64;
    return static_cast<std::int64_t>(r);
}

std::optional<std::int64_t> ReferenceRead(std::string_view text) {
    State state = State::Blanks;
    bool negative = false;
    Int128 magnitude = 0;
    int significantHexDigits = 0;

    for (const char c : text) {
        switch (state) {
        case State::Blanks:
        case State::Signed:
            if (c == ' ' && state == State::Blanks) {
                state = State::Blanks;
            } else if ((c == '-' || c == '+') && state == State::Blanks) {
                negative = c == '-';
                state = State::Signed;
            } else if (c == '0') {
                state = State::LeadingZero;
            } else if (DecimalDigit(c) > 0) {
                magnitude = DecimalDigit(c);
                state = State::Decimal;
            } else if (IsHexPrefix(c)) {
                state = State::HexExpected;
            } else {
                state = State::Refused;
            }
            break;
        case State::LeadingZero:
            if (c == 'x' || c == 'X') {
                state = State::HexExpected;
                break;
            }
            [[fallthrough]];
        case State::Decimal:
            if (DecimalDigit(c) < 0) {
                state = State::Refused;
            } else {
                magnitude = magnitude * 10 + DecimalDigit(c);
                if (magnitude > kMagnitudeCap) magnitude = kMagnitudeCap;
                state = State::Decimal;
            }
            break;
        case State::HexExpected:
        case State::Hexadecimal:
            if (HexDigit(c) < 0) {
                state = State::Refused;
            } else {
                if (magnitude != 0 || HexDigit(c) != 0) ++significantHexDigits;
                if (significantHexDigits > 16) return std::nullopt;
                magnitude = magnitude * 16 + HexDigit(c);
                state = State::Hexadecimal;
            }
            break;
        case State::Refused:
            return std::nullopt;
        }
    }

    switch (state) {
    case State::LeadingZero:
        return 0;
    case State::Decimal: {
        const Int128 value = negative ? -magnitude : magnitude;
        if (value < -kTwoTo63 || value >= kTwoTo63) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    case State::Hexadecimal: {
        const Int128 pattern = Reduced(magnitude);
        return Reduced(negative ? -pattern : pattern);
    }
    default:
        return std::nullopt;
    }
}

[[noreturn]] void ReportMismatch(std::string_view text, std::optional<std::int64_t> expected,
                                 std::optional<std::int64_t> actual, const char* what) {
    std::fprintf(stderr, "MISMATCH (%s) for input of %zu bytes: \"", what, text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127 && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", code);
        }
    }
    std::fprintf(stderr, "\"\n  reference: ");
    if (expected) std::fprintf(stderr, "%lld\n", static_cast<long long>(*expected));
    else std::fprintf(stderr, "refused\n");
    std::fprintf(stderr, "  actual:    ");
    if (actual) std::fprintf(stderr, "%lld\n", static_cast<long long>(*actual));
    else std::fprintf(stderr, "refused\n");
    std::abort();
}

void CheckThrowingReader(std::string_view text, std::optional<std::int64_t> expected) {
    std::optional<std::int64_t> actual;
    try {
        actual = StrToInt64(text);
    } catch (const EConvertError&) {
        actual.reset();
    }
    if (actual != expected) ReportMismatch(text, expected, actual, "StrToInt64");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int64_t> expected = ReferenceRead(text);
    const std::optional<std::int64_t> actual = TryStrToInt64(text);
    if (actual != expected) ReportMismatch(text, expected, actual, "TryStrToInt64");
    CheckThrowingReader(text, expected);
    return 0;
}
