#include "command_line/number_text.h"

#include <optional>
#include <utility>

namespace {

// An empty text shows as the shell's '', so that the message still names it.
std::string Refusal(std::string_view place, const std::string& text, std::string_view why) {
    return std::string(place) + " " + (text.empty() ? "''" : text) + ": " + std::string(why);
}

}  // namespace

std::variant<BigValue, std::string> ReadNumberText(const std::string& text,
                                                   std::string_view place) {
    std::optional<BigValue> number = TryStrToBig(text);
    if (!number) {
        return Refusal(place, text,
                       "not a number: decimal digits, or hexadecimal ones behind $, 0x or x");
    }
    if (*number < 1) return Refusal(place, text, "must be at least 1");
    return std::move(*number);
}

std::variant<WideValue, std::string> ReadWideNumberText(const std::string& text,
                                                        std::string_view place) {
    auto number = ReadNumberText(text, place);
    if (auto* refusal = std::get_if<std::string>(&number)) return std::move(*refusal);
    const BigValue& big = std::get<BigValue>(number);
    if (big > ~WideValue{0}) return Refusal(place, text, "must be at most 2^128 - 1");
    return static_cast<WideValue>(big);
}

std::variant<WideValue, std::string> ReadLimitText(const std::string& text) {
    return ReadWideNumberText(text, "LIMIT");
}

std::variant<WideValue, std::string> ReadFirstNumberText(const std::string& text, WideValue limit) {
    auto first = ReadWideNumberText(text, "--from");
    if (const auto* number = std::get_if<WideValue>(&first); number && *number > limit)
        return Refusal("--from", text, "the first number must not pass the limit, " + DecimalText(limit));
    return first;
}
