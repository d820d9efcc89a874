#include "platform/vcl/message_pump.h"

#include <algorithm>

namespace {

constexpr std::chrono::microseconds kLookInterval{100};
constexpr std::chrono::milliseconds kPassInterval{1};
constexpr std::uint32_t kMaxStride = 1u << 24;

}  // namespace

void MessagePump::Look() {
    const Clock::time_point now = Clock::now();
    AdaptStride(now - lastLook_);
    lastLook_ = now;
    // Set before the pass: a handler inside it may pump again.
    countdown_ = stride_;
    if (now - lastPassEnd_ < kPassInterval) return;
    if (pass_) pass_();
    // The pass's own time must not count as the steps' time.
    lastPassEnd_ = Clock::now();
    lastLook_ = lastPassEnd_;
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
