#include "platform/vcl/message_pump.h"

#include <algorithm>

namespace {

constexpr std::chrono::microseconds kLookInterval{100};
constexpr std::uint32_t kMaxStride = 1u << 24;

}  // namespace

MessagePump::Clock::duration MessagePump::PassIntervalAfter(Clock::duration passCost) noexcept {
    const Clock::duration lowest = kMinPassInterval;
    const Clock::duration highest = kMaxPassInterval;
    // Compared before multiplying: a pass that waited in a modal loop for hours must not overflow.
    if (passCost >= highest / kPassCostFactor) return highest;
    return std::max(lowest, passCost * kPassCostFactor);
}

void MessagePump::Look() {
    const Clock::time_point now = Clock::now();
    AdaptStride(now - lastLook_);
    lastLook_ = now;
    // Set before the pass: a handler inside it may pump again.
    countdown_ = stride_;
    if (now - lastPassEnd_ < passInterval_) return;
    if (pass_) pass_();
    // The pass's own time must not count as the steps' time.
    lastPassEnd_ = Clock::now();
    lastLook_ = lastPassEnd_;
    const Clock::duration passCost = lastPassEnd_ - now;
    passInterval_ = PassIntervalAfter(passCost);
    ++passes_;
    timeInPasses_ += passCost;
}

void MessagePump::AdaptStride(Clock::duration sinceLastLook) {
    if (sinceLastLook < kLookInterval / 2) {
        stride_ = std::min(stride_ * 2, kMaxStride);
    } else if (sinceLastLook > kLookInterval * 2) {
        // Shrinks at once to what the last stride's pace asks for, so that a
        // sudden rise in the cost of a step (or a long idle time) cannot hold
        // the next looks back for long.
        const auto wanted = static_cast<std::uint32_t>(static_cast<std::int64_t>(stride_) *
                                                       Clock::duration(kLookInterval).count() /
                                                       sinceLastLook.count());
        stride_ = std::max<std::uint32_t>(1, std::min(stride_ / 2, wanted));
    }
}
