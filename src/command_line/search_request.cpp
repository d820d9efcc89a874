#include "command_line/search_request.h"

#include "command_line/number_text.h"

#include <utility>

namespace {

// The first number, or the words that refuse it.
std::variant<WideValue, std::string> ReadFrom(const SearchRequestText& text, WideValue limit) {
    auto number = ReadFirstNumberText(*text.fromText, limit);
    if (auto* refusal = std::get_if<std::string>(&number)) return std::move(*refusal);
    const WideValue from = std::get<WideValue>(number);
    if (from > 1 && !text.knownPath) {
        return "--from " + *text.fromText +
               ": a slice past 1 needs --known FILE, the records below it: a number of the "
               "slice is a record only if it beats every smaller number";
    }
    return from;
}

}  // namespace

std::variant<SearchRequest, std::string> ReadSearchRequest(const SearchRequestText& text) {
    const auto limit = ReadLimitText(text.limitText);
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
