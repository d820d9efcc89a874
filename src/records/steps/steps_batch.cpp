#include "records/steps/steps_batch.h"

namespace {

constexpr std::size_t kIdle = StepsBatch::kCapacity;

// One trajectory in flight: its value, the steps taken to it and the number
// of the batch it belongs to.
struct Lane {
    WideValue x = 0;
    std::uint64_t steps = 0;
    std::size_t index = kIdle;
};

}  // namespace

// Six lanes, each a few registers: each follows one number down to the
// table's end and then takes the next number not yet begun, so that no lane
// waits for the slowest and the six chains of loads and products overlap.
void StepsBatch::FollowSideBySide() {
    const std::uint64_t end = smallNumbers_.End();
    const std::uint32_t* words = jumps_.Words();
    std::size_t next = 0;
    std::size_t busy = 0;
    auto begin = [&](Lane& lane) {
        if (next == count_) {
            if (lane.index != kIdle) --busy;
            lane = Lane{};
            return;
        }
        if (lane.index == kIdle) ++busy;
        lane = {starts_[next], steps_[next], next};
        ++next;
    };
    auto advance = [&](Lane& lane) {
        if (lane.x >= end) [[likely]] {
            JumpDown(lane.x, words, lane.steps);
            return;
        }
        if (lane.index == kIdle) return;
        starts_[lane.index] = lane.x;
        steps_[lane.index] = lane.steps;
        begin(lane);
    };
    Lane first, second, third, fourth, fifth, sixth;
    begin(first);
    begin(second);
    begin(third);
    begin(fourth);
    begin(fifth);
    begin(sixth);
    while (busy > 0) {
        advance(first);
        advance(second);
        advance(third);
        advance(fourth);
        advance(fifth);
        advance(sixth);
    }
    LookUpEnds();
}

// The table of the small numbers is tens of megabytes, and a load from it
// waits on the memory: the lanes would stall on each one as it ends. Taken
// apart, the loads of a whole batch are in flight together, each asked for a
// few numbers ahead.
void StepsBatch::LookUpEnds() {
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count_; ++i) {
        if (i + kAhead < count_) smallNumbers_.Prefetch(static_cast<std::uint64_t>(starts_[i + kAhead]));
        steps_[i] += smallNumbers_.Steps(static_cast<std::uint64_t>(starts_[i]));
    }
}
