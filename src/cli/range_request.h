#pragma once

#include "cli/cli_options.h"

#include <cstdint>
#include <string>
#include <variant>

// The numbers first..last of a range past the window's run.
struct RangeRequest {
    std::int64_t first;
    std::int64_t last;

    std::int64_t Count() const noexcept { return last - first + 1; }
};

// No range: the window's run from 1 to the limit, as the window makes it.
struct WindowRun {};

// What the options ask for beside `limit`: the window's run when they start
// at 1 and stay within the window's cap (a negative or zero limit too, when
// --from is not given), else a range; or the message refusing --from.
std::variant<WindowRun, RangeRequest, std::string> ReadRangeRequest(const CliOptions& options,
                                                                    std::int64_t limit);
