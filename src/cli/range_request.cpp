#include "cli/range_request.h"

#include "command_line/number_text.h"
#include "compute/trajectory_table.h"

#include <utility>

namespace {

// The largest limit the window's table takes.
constexpr WideValue kWindowCap = TrajectoryTable::kMaxLength - 1;

// From 1 to the window's cap the window's own run makes the file, so that
// its bytes are the window's.
std::variant<WindowRun, RangeRequest, std::string> RunFor(WideValue first, WideValue limit) {
    if (first == 1 && limit <= kWindowCap) return WindowRun{static_cast<std::int64_t>(limit)};
    return RangeRequest{first, limit};
}

}  // namespace

std::variant<WindowRun, RangeRequest, std::string> ReadRangeRequest(const CliOptions& options) {
    auto limit = ReadLimitText(options.limitText);
    if (auto* refusal = std::get_if<std::string>(&limit)) return std::move(*refusal);
    if (!options.fromGiven) return RunFor(1, std::get<WideValue>(limit));
    auto first = ReadFirstNumberText(options.fromText, std::get<WideValue>(limit));
    if (auto* refusal = std::get_if<std::string>(&first)) return std::move(*refusal);
    return RunFor(std::get<WideValue>(first), std::get<WideValue>(limit));
}
