#include "mpi/silence_watch.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

namespace {

constexpr auto kShortestLimit = std::chrono::minutes(1);
constexpr int kSilenceFactor = 10;

}  // namespace

SilenceWatch::SilenceWatch(int ranks, Clock::time_point now)
    : lastHeard_(static_cast<std::size_t>(ranks), now), blocksHeld_(static_cast<std::size_t>(ranks), 0) {}

void SilenceWatch::Heard(int rank, Clock::time_point now) {
    const auto index = static_cast<std::size_t>(rank);
    if (blocksHeld_[index] > 0) longestSilence_ = std::max(longestSilence_, now - lastHeard_[index]);
    lastHeard_[index] = now;
}

void SilenceWatch::Returned(int rank) {
    std::uint64_t& held = blocksHeld_[static_cast<std::size_t>(rank)];
    if (held > 0) --held;
}

SilenceWatch::Clock::duration SilenceWatch::Limit() const {
    return std::max<Clock::duration>(kShortestLimit, kSilenceFactor * longestSilence_);
}

void SilenceWatch::Check(Clock::time_point now) const {
    const Clock::duration limit = Limit();
    for (std::size_t rank = 1; rank < lastHeard_.size(); ++rank) {
        if (blocksHeld_[rank] > 0 && now - lastHeard_[rank] > limit) {
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - lastHeard_[rank]);
            throw ERangeError("rank " + std::to_string(rank) + " holds blocks and has not answered for " +
                              std::to_string(seconds.count()) + " s; the job ends, --resume continues it");
        }
    }
}
