#pragma once

#include <chrono>
#include <functional>
#include <optional>

// A long task (a run) as the desktop sees it, by the same rules on every
// platform. Its progress is read at the message pump's passes and published
// at most ten times a second, so that the task itself never pays for it. And
// a task that took long enough for the user to turn to another program asks
// for the user's attention when it ends, if the user is still away.
class LongTask {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kPublishInterval{100};
    static constexpr std::chrono::seconds kAttentionAfter{3};

    // From now on `fraction` (0 to 1) tells how far the task has got.
    void Begin(std::function<double()> fraction, Clock::time_point now);
    bool Running() const noexcept { return static_cast<bool>(fraction_); }

    // The fraction to publish at `now`, clamped to 0 to 1: at the first pass
    // after Begin, then once kPublishInterval has passed since the last one.
    std::optional<double> DueProgress(Clock::time_point now);

    // Ends the task. True when the user should be told: it ran for at least
    // kAttentionAfter and none of the program's windows is active.
    bool End(Clock::time_point now, bool programActive) noexcept;

private:
    std::function<double()> fraction_;
    Clock::time_point began_{};
    std::optional<Clock::time_point> lastPublished_;
};
