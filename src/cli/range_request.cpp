#include "cli/range_request.h"

#include "compute/limit_messages.h"
#include "compute/trajectory_table.h"
#include "platform/rtl/int_conversion.h"

#include <optional>

namespace {

// The largest limit the window's table takes.
constexpr std::int64_t kWindowCap = TrajectoryTable::kMaxLength - 1;

constexpr char kPastLargestMessage[] = "Too big number: a range ends at 2^128 - 1 at the most";

WideValue AsWide(const std::variant<std::int64_t, WideValue, std::string>& number) {
    if (const auto* narrow = std::get_if<std::int64_t>(&number))
        return static_cast<WideValue>(*narrow);
    return std::get<WideValue>(number);
}

bool IsWindowLimit(const std::variant<std::int64_t, WideValue, std::string>& limit) {
    const auto* narrow = std::get_if<std::int64_t>(&limit);
    return narrow != nullptr && *narrow <= kWindowCap;
}

}  // namespace

std::variant<std::int64_t, WideValue, std::string> ReadNumberText(const std::string& text) {
    if (const std::optional<std::int64_t> narrow = TryStrToInt64(text)) return *narrow;
    if (const std::optional<UInt128> wide = TryStrToUInt128(text)) return *wide;
    const std::optional<Numeral> numeral = SplitNumeral(text);
    if (numeral && !numeral->negative) return std::string(kPastLargestMessage);
    return std::string(kInvalidNumberMessage);
}

std::variant<WindowRun, RangeRequest, std::string> ReadRangeRequest(const CliOptions& options) {
    const auto limit = ReadNumberText(options.limitText);
    if (const auto* refusal = std::get_if<std::string>(&limit)) return *refusal;
    if (!options.fromGiven) {
        if (IsWindowLimit(limit)) return WindowRun{std::get<std::int64_t>(limit)};
        return RangeRequest{1, AsWide(limit)};
    }
    const auto first = ReadNumberText(options.fromText);
    const std::string given = "--from " + options.fromText + ": ";
    if (const auto* refusal = std::get_if<std::string>(&first)) return given + *refusal;
    if (const auto* narrow = std::get_if<std::int64_t>(&first); narrow && *narrow < 1)
        return given + "the first number must be at least 1";
    const auto* narrowLimit = std::get_if<std::int64_t>(&limit);
    // A negative limit, which the wide form would wrap, is passed by any first number.
    if ((narrowLimit != nullptr && *narrowLimit < 1) || AsWide(first) > AsWide(limit)) {
        const std::string limitText =
            narrowLimit ? std::to_string(*narrowLimit) : DecimalText(AsWide(limit));
        return given + "the first number must not pass the limit, " + limitText;
    }
    if (AsWide(first) == 1 && IsWindowLimit(limit)) return WindowRun{*narrowLimit};
    return RangeRequest{AsWide(first), AsWide(limit)};
}
