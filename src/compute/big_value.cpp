#include "compute/big_value.h"

#include "platform/rtl/int_conversion.h"

#include <cstdint>
#include <vector>

std::optional<BigValue> TryStrToBig(std::string_view text) {
    const std::optional<Numeral> numeral = SplitNumeral(text);
    if (!numeral) return std::nullopt;
    BigValue value = 0;
    for (const char c : numeral->digits) value = value * numeral->base + NumeralDigitValue(c);
    if (numeral->negative) value = -value;
    return value;
}

// Nineteen digits at a time from the low end, as the 128-bit form is made
// (cpp_int's own str() trips a false -Wrestrict alarm of GCC 12's string).
std::string DecimalText(const BigValue& value) {
    constexpr std::uint64_t kPiece = 10000000000000000000u;
    std::vector<std::uint64_t> pieces;
    BigValue rest = value;
    do {
        BigValue piece;
        boost::multiprecision::divide_qr(rest, BigValue(kPiece), rest, piece);
        pieces.push_back(static_cast<std::uint64_t>(piece));
    } while (rest != 0);
    std::string text = std::to_string(pieces.back());
    for (auto piece = pieces.rbegin() + 1; piece != pieces.rend(); ++piece) {
        const std::string digits = std::to_string(*piece);
        text.append(19 - digits.size(), '0').append(digits);
    }
    return text;
}
