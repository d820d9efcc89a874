#pragma once

#include "compute/run_progress.h"

#include <string>
#include <string_view>

// What a run needs from the window that starts it.
class RunHost {
public:
    virtual ~RunHost() = default;

    // The limit as the user typed it, UTF-8.
    virtual std::string LimitText() = 0;
    // "Calculating..." while the run works, "3x+1" once it has ended.
    virtual void SetCaption(std::string_view caption) = 0;
    // Shows a message and returns once the user has dismissed it.
    virtual void ShowMessage(std::string_view text) = 0;
    // The run keeps `progress` current from now until RunEnded(), which comes
    // however the run ends: in order, after a message or by an exception.
    virtual void RunStarted(const RunProgress& progress) = 0;
    virtual void RunEnded() noexcept = 0;
};
