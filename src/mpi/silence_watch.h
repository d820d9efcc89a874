#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The coordinator's watch on ranks that stop answering without dying: a
// node that hangs, or one the runtime does not see go (srun without
// --kill-on-bad-exit). mpirun ends the job within seconds when a rank dies;
// this is the backstop for the rest, so that a job never waits forever on
// blocks that will not come back.
//
// A rank holding blocks is taken for lost when it has been silent for ten
// times the longest silence any rank holding blocks has shown so far, and at
// least a minute: slow blocks, slow machines and a rank building its tables
// all pass.
class SilenceWatch {
public:
    using Clock = std::chrono::steady_clock;

    SilenceWatch(int ranks, Clock::time_point now);

    void Heard(int rank, Clock::time_point now);
    void Handed(int rank) { ++blocksHeld_[static_cast<std::size_t>(rank)]; }
    void Returned(int rank);

    // A rank taken for lost (ERangeError names it), or nothing.
    void Check(Clock::time_point now) const;

private:
    Clock::duration Limit() const;

    std::vector<Clock::time_point> lastHeard_;
    std::vector<std::uint64_t> blocksHeld_;
    Clock::duration longestSilence_{};
};
