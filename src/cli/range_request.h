#pragma once

#include "cli/cli_options.h"
#include "compute/wide_value.h"

#include <cstdint>
#include <string>
#include <variant>

// The numbers first..last of a range past the window's run.
struct RangeRequest {
    WideValue first;
    WideValue last;

    WideValue Count() const noexcept { return last - first + 1; }
};

// No range: the window's run from 1 to the limit, as the window makes it.
struct WindowRun {
    std::int64_t limit;
};

// What the options ask for: the window's run when they start at 1 and stay
// within the window's cap, else a range; or the message refusing the limit
// or --from (number_text.h).
std::variant<WindowRun, RangeRequest, std::string> ReadRangeRequest(const CliOptions& options);
