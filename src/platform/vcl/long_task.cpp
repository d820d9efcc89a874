/*
 * Paces a task's progress and decides at its end whether to call the user; a non-empty fraction_
 * marks the task as running.
 */
#include "platform/vcl/long_task.h"

#include <algorithm>
#include <utility>

void LongTask::Begin(std::function<double()> fraction, Clock::time_point now) {
    fraction_ = std::move(fraction);
    began_ = now;
    lastPublished_.reset();
}

std::optional<double> LongTask::DueProgress(Clock::time_point now) {
    // Passes at 0, 60 and 130 ms publish at 0 and 130.
    if (!fraction_ || (lastPublished_ && now - *lastPublished_ < kPublishInterval)) {
        return std::nullopt;
    }
    lastPublished_ = now;
    return std::clamp(fraction_(), 0.0, 1.0);
}

bool LongTask::End(Clock::time_point now, bool programActive) noexcept {
    if (!fraction_) return false;
    fraction_ = nullptr;
    return now - began_ >= kAttentionAfter && !programActive;
}
