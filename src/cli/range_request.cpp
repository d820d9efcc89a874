#include "cli/range_request.h"

#include "compute/limit_messages.h"
#include "compute/trajectory_table.h"
#include "platform/rtl/int_conversion.h"

#include <optional>

namespace {

// The largest limit the window's table takes.
constexpr std::int64_t kWindowCap = TrajectoryTable::kMaxLength - 1;

}  // namespace

std::variant<WindowRun, RangeRequest, std::string> ReadRangeRequest(const CliOptions& options,
                                                                    std::int64_t limit) {
    if (!options.fromGiven) {
        if (limit <= kWindowCap) return WindowRun{};
        return RangeRequest{1, limit};
    }
    const std::optional<std::int64_t> first = TryStrToInt64(options.fromText);
    const std::string given = "--from " + options.fromText + ": ";
    if (!first) return given + kInvalidNumberMessage;
    if (*first < 1) return given + "the first number must be at least 1";
    if (*first > limit)
        return given + "the first number must not pass the limit, " + std::to_string(limit);
    if (*first == 1 && limit <= kWindowCap) return WindowRun{};
    return RangeRequest{*first, limit};
}
