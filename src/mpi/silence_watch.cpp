#include "mpi/silence_watch.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kSilenceFactor = 10;

}  // namespace

SilenceWatch::SilenceWatch(int ranks, Clock::time_point now, Clock::duration shortestLimit)
    : shortestLimit_(shortestLimit),
      lastLook_(now),
      lastHeard_(static_cast<std::size_t>(ranks), Clock::duration{}),
      blocksHeld_(static_cast<std::size_t>(ranks), 0),
      toldToEnd_(static_cast<std::size_t>(ranks), false),
      ended_(static_cast<std::size_t>(ranks), false) {}

void SilenceWatch::Listened(Clock::time_point now) {
    listened_ += std::min<Clock::duration>(now - lastLook_, kLongestLook);
    lastLook_ = now;
}

void SilenceWatch::Heard(int rank) {
    const auto index = static_cast<std::size_t>(rank);
    if (blocksHeld_[index] > 0)
        longestSilence_ = std::max(longestSilence_, listened_ - lastHeard_[index]);
    lastHeard_[index] = listened_;
}

void SilenceWatch::Returned(int rank) {
    std::uint64_t& held = blocksHeld_[static_cast<std::size_t>(rank)];
    if (held > 0) --held;
}

// The silence before the word to end is not held against the rank.
void SilenceWatch::ToldToEnd(int rank) {
    const auto index = static_cast<std::size_t>(rank);
    if (!toldToEnd_[index]) lastHeard_[index] = std::max(lastHeard_[index], listened_);
    toldToEnd_[index] = true;
}

void SilenceWatch::Ended(int rank) {
    ended_[static_cast<std::size_t>(rank)] = true;
}

bool SilenceWatch::OwesAnswer(std::size_t rank) const noexcept {
    return !ended_[rank] && (blocksHeld_[rank] > 0 || toldToEnd_[rank]);
}

SilenceWatch::Clock::duration SilenceWatch::Limit() const {
    return std::max<Clock::duration>(shortestLimit_, kSilenceFactor * longestSilence_);
}

void SilenceWatch::Check() const {
    const Clock::duration limit = Limit();
    for (std::size_t rank = 1; rank < lastHeard_.size(); ++rank) {
        const Clock::duration silence = listened_ - lastHeard_[rank];
        if (!OwesAnswer(rank) || silence <= limit) continue;
        const std::string seconds =
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(silence).count());
        if (blocksHeld_[rank] > 0) {
            throw ERangeError("rank " + std::to_string(rank) +
                              " holds blocks and has not answered for " + seconds +
                              " s; the job ends, --resume continues it");
        }
        throw ERangeError("rank " + std::to_string(rank) + " was told to end and has not for " +
                          seconds + " s; the job ends, its file is whole");
    }
}
