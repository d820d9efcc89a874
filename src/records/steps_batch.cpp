#include "records/steps_batch.h"

namespace {

// Trajectories in flight at once: enough to cover a load from far memory,
// few enough to stay in registers.
constexpr std::size_t kLanes = 8;
constexpr std::size_t kIdle = StepsBatch::kCapacity;

}  // namespace

// Each lane follows one number down to the table and then takes the next
// number not yet begun, so that no lane waits for the slowest.
void StepsBatch::FollowSideBySide() {
    const std::uint64_t end = smallNumbers_.End();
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
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            if (x[lane] >= end) {
                JumpDown(x[lane], jumps_, steps[lane]);
                continue;
            }
            if (index[lane] == kIdle) continue;
            steps_[index[lane]] = steps[lane] + smallNumbers_.Steps(x[lane]);
            if (next < count_) {
                index[lane] = next++;
                x[lane] = starts_[index[lane]];
                steps[lane] = steps_[index[lane]];
            } else {
                index[lane] = kIdle;
                x[lane] = 0;
                --busy;
            }
        }
    }
}
