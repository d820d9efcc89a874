#include "command_line/search_request.h"

#include "compute/limit_messages.h"
#include "platform/rtl/int_conversion.h"

#include <optional>

std::variant<std::uint64_t, const char*> ReadSearchLimit(const SearchRequestText& request) {
    const std::optional<std::int64_t> limit = TryStrToInt64(request.limitText);
    if (!limit || *limit < 1) return kInvalidNumberMessage;
    if (request.resume && request.output == "-") {
        return "--resume needs the file of the search (-o FILE)";
    }
    return static_cast<std::uint64_t>(*limit);
}
