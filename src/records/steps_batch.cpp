#include "records/steps_batch.h"

namespace {

// Trajectories in flight at once: enough to cover the waits, few enough to
// stay in registers.
constexpr std::size_t kLanes = 8;
constexpr std::size_t kIdle = StepsBatch::kCapacity;

}  // namespace

// Each lane follows one number down to the table and then takes the next
// number not yet begun, so that no lane waits for the slowest. A jump from
// below 2^54 may climb past it, where the next jump needs 128 bits: rare,
// taken apart.
void StepsBatch::FollowSideBySide() {
    const std::uint64_t end = smallNumbers_.End();
    const std::uint32_t* words = jumps_.Words();
    std::array<std::uint64_t, kLanes> x{};
    std::array<std::uint64_t, kLanes> steps{};
    std::array<std::size_t, kLanes> index{};
    std::size_t next = 0;
    std::size_t busy = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        index[lane] = next < count_ ? next++ : kIdle;
        if (index[lane] == kIdle) continue;
        x[lane] = starts_[index[lane]];
        steps[lane] = steps_[index[lane]];
        ++busy;
    }
    while (busy > 0) {
#pragma GCC unroll 8
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const std::uint64_t value = x[lane];
            if (value >= end) [[likely]] {
                if (value >= kNarrowJumpEnd) [[unlikely]] {
                    x[lane] = StepsDownToNarrow(value, jumps_, steps[lane]);
                    continue;
                }
                const JumpTable::Jump jump = JumpTable::At(words, value);
                x[lane] = (value >> JumpTable::kBits) * jump.multiplier + jump.offset;
                steps[lane] += jump.steps;
                continue;
            }
            if (index[lane] == kIdle) continue;
            steps_[index[lane]] = steps[lane] + smallNumbers_.Steps(value);
            if (next < count_) {
                index[lane] = next++;
                x[lane] = starts_[index[lane]];
                steps[lane] = steps_[index[lane]];
            } else {
                index[lane] = kIdle;
                --busy;
            }
        }
    }
}
