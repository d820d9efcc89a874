#include "command_line/search_request.h"

#include "compute/limit_messages.h"
#include "platform/rtl/int_conversion.h"

namespace {

std::optional<std::uint64_t> ReadNumber(const std::string& text) {
    const std::optional<std::int64_t> number = TryStrToInt64(text);
    if (!number || *number < 1) return std::nullopt;
    return static_cast<std::uint64_t>(*number);
}

// The first number, or the words that refuse it.
std::variant<std::uint64_t, std::string> ReadFrom(const SearchRequestText& text,
                                                  std::uint64_t limit) {
    const std::string given = "--from " + *text.fromText + ": ";
    const std::optional<std::int64_t> from = TryStrToInt64(*text.fromText);
    if (!from) return given + kInvalidNumberMessage;
    // As a range's first number is refused.
    if (*from < 1) return given + "the first number must be at least 1";
    if (static_cast<std::uint64_t>(*from) > limit)
        return given + "the first number must not pass the limit, " + std::to_string(limit);
    if (*from > 1 && !text.knownPath) {
        return given +
               "a slice past 1 needs --known FILE, the records below it: a number of the "
               "slice is a record only if it beats every smaller number";
    }
    return static_cast<std::uint64_t>(*from);
}

}  // namespace

std::variant<SearchRequest, std::string> ReadSearchRequest(const SearchRequestText& text) {
    const std::optional<std::uint64_t> limit = ReadNumber(text.limitText);
    if (!limit) return std::string(kInvalidNumberMessage);
    if (text.resume && text.output == "-")
        return std::string("--resume needs the file of the search (-o FILE)");
    if (text.knownPath && !text.fromText) {
        return std::string("--known FILE needs --from A, the first number of the slice");
    }
    SearchRequest request{*limit, std::nullopt, text.knownPath};
    if (text.fromText) {
        auto from = ReadFrom(text, *limit);
        if (auto* refusal = std::get_if<std::string>(&from)) return std::move(*refusal);
        request.from = std::get<std::uint64_t>(from);
    }
    return request;
}
