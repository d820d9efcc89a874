#include "command_line/search_request.h"

#include "command_line/number_text.h"
#include "compute/limit_messages.h"

namespace {

constexpr char kWhat[] = "a search";

// A number of 1 .. 2^128 - 1, or the words that refuse it.
std::variant<WideValue, std::string> ReadNumber(const std::string& text) {
    const auto number = ReadNumberText(text, kWhat);
    if (const auto* refusal = std::get_if<std::string>(&number)) return *refusal;
    if (const auto* narrow = std::get_if<std::int64_t>(&number); narrow && *narrow < 1)
        return std::string(kInvalidNumberMessage);
    return AsWide(number);
}

// The first number, or the words that refuse it.
std::variant<WideValue, std::string> ReadFrom(const SearchRequestText& text, WideValue limit) {
    const std::string given = "--from " + *text.fromText + ": ";
    const auto number = ReadNumberText(*text.fromText, kWhat);
    if (const auto* refusal = std::get_if<std::string>(&number)) return given + *refusal;
    // As a range's first number is refused.
    if (const auto* narrow = std::get_if<std::int64_t>(&number); narrow && *narrow < 1)
        return given + "the first number must be at least 1";
    const WideValue from = AsWide(number);
    if (from > limit)
        return given + "the first number must not pass the limit, " + DecimalText(limit);
    if (from > 1 && !text.knownPath) {
        return given +
               "a slice past 1 needs --known FILE, the records below it: a number of the "
               "slice is a record only if it beats every smaller number";
    }
    return from;
}

}  // namespace

std::variant<SearchRequest, std::string> ReadSearchRequest(const SearchRequestText& text) {
    const auto limit = ReadNumber(text.limitText);
    if (const auto* refusal = std::get_if<std::string>(&limit)) return *refusal;
    if (text.resume && text.output == "-")
        return std::string("--resume needs the file of the search (-o FILE)");
    if (text.knownPath && !text.fromText) {
        return std::string("--known FILE needs --from A, the first number of the slice");
    }
    SearchRequest request{std::get<WideValue>(limit), std::nullopt, text.knownPath, std::nullopt};
    if (text.kindsText) {
        request.kinds = ParseKinds(*text.kindsText);
        if (!request.kinds) {
            return "--kinds " + *text.kindsText +
                   ": not a list of the kinds steps, peak and glide, each named once and "
                   "separated by commas (steps,peak,glide)";
        }
    }
    if (text.fromText) {
        auto from = ReadFrom(text, request.limit);
        if (auto* refusal = std::get_if<std::string>(&from)) return std::move(*refusal);
        request.from = std::get<WideValue>(from);
    }
    return request;
}
