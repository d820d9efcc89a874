#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The coordinator's watch on ranks that stop answering without dying: a
// node that hangs, or one the runtime does not see go (srun without
// --kill-on-bad-exit). mpirun ends the job within seconds when a rank dies;
// this is the backstop for the rest, so that a job never waits forever on
// blocks that will not come back, nor on a rank that will not end.
//
// A rank owes an answer while it holds blocks, and after it was told to end
// until it has. One that owes an answer is taken for lost when it has been
// silent for ten times the longest silence any rank holding blocks has shown
// so far, and at least `shortestLimit`: slow blocks, slow machines and a rank
// building its tables all pass.
//
// Silence counts only while the coordinator listens. A checkpoint's fsync or
// an append that stalls for minutes on a cluster file system leaves every
// answer queued, unread; that time is the coordinator's own absence, not the
// ranks' silence, so a gap between two looks counts as kLongestLook at most.
class SilenceWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Longer than any look of a coordinator that is not held up.
    static constexpr auto kLongestLook = std::chrono::seconds(1);

    SilenceWatch(int ranks, Clock::time_point now,
                 Clock::duration shortestLimit = std::chrono::minutes(1));

    // The coordinator looks at what came in; call before Heard and Check.
    void Listened(Clock::time_point now);
    void Heard(int rank);
    void Handed(int rank) { ++blocksHeld_[static_cast<std::size_t>(rank)]; }
    void Returned(int rank);
    void ToldToEnd(int rank);
    void Ended(int rank);

    // A rank taken for lost (ERangeError names it), or nothing.
    void Check() const;

private:
    bool OwesAnswer(std::size_t rank) const noexcept;
    Clock::duration Limit() const;

    Clock::duration shortestLimit_;
    Clock::time_point lastLook_;
    // Time spent listening since the watch began: the clock silences are measured on.
    Clock::duration listened_{};
    std::vector<Clock::duration> lastHeard_;
    std::vector<std::uint64_t> blocksHeld_;
    std::vector<bool> toldToEnd_;
    std::vector<bool> ended_;
    Clock::duration longestSilence_{};
};
