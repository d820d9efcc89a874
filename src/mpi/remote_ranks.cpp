#include "mpi/remote_ranks.h"

#include "mpi/mpi_session.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>
#include <thread>

RemoteRanks::RemoteRanks(int ranks, unsigned threadsPerRank, std::chrono::seconds answerWithin)
    : threadsPerRank_(threadsPerRank),
      watch_(ranks, SilenceWatch::Clock::now(), answerWithin),
      wanted_(static_cast<std::size_t>(ranks), 0),
      told_(static_cast<std::size_t>(ranks), false),
      ended_(static_cast<std::size_t>(ranks), false) {
    ended_[kCoordinatorRank] = true;
}

std::uint64_t RemoteRanks::Threads() const noexcept {
    return std::uint64_t{threadsPerRank_} * (wanted_.size() - 1);
}

// What came in is read before any rank is judged.
bool RemoteRanks::Exchange(BlockDesk& desk) {
    const bool busy = TakeIn(&desk);
    AnswerRequests(desk);
    watch_.Check();
    return busy;
}

bool RemoteRanks::TakeIn(BlockDesk* desk) {
    watch_.Listened(SilenceWatch::Clock::now());
    bool busy = false;
    while (const std::optional<Message> message = PollMessage()) {
        Handle(*message, desk);
        busy = true;
    }
    return busy;
}

// Without a desk the search is over: blocks are no longer asked for or taken.
void RemoteRanks::Handle(const Message& message, BlockDesk* desk) {
    const auto rank = static_cast<std::size_t>(message.source);
    watch_.Heard(message.source);
    switch (message.tag) {
        case kRequestTag:
            wanted_[rank] += DecodeNumber(message.payload);
            break;
        case kFoundTag:
            if (desk != nullptr) desk->Found(Deserialize(message.payload));
            watch_.Returned(message.source);
            break;
        case kStoppingTag:
            if (stopSignal_ == 0) stopSignal_ = static_cast<int>(DecodeNumber(message.payload));
            break;
        case kDoneTag:
            ended_[rank] = true;
            watch_.Ended(message.source);
            break;
        default:
            throw ERangeError("a message of the unknown kind " + std::to_string(message.tag) +
                              " from rank " + std::to_string(message.source));
    }
}

// A request the desk cannot meet now (the blocks out run as far ahead of
// the merge as they may) waits for a later exchange.
void RemoteRanks::AnswerRequests(BlockDesk& desk) {
    for (std::size_t rank = 1; rank < wanted_.size(); ++rank) {
        while (wanted_[rank] > 0 && !told_[rank]) {
            const std::optional<BlockAssignment> assignment = desk.NextBlock();
            if (!assignment) {
                if (desk.AllHandedOut()) Tell(rank, kFinishTag);
                break;
            }
            SendMessage(static_cast<int>(rank), kAssignTag, EncodeAssignment(*assignment));
            watch_.Handed(static_cast<int>(rank));
            --wanted_[rank];
        }
    }
}

void RemoteRanks::Tell(std::size_t rank, MessageTag tag) {
    SendMessage(static_cast<int>(rank), tag);
    told_[rank] = true;
    watch_.ToldToEnd(static_cast<int>(rank));
}

// A rank told to finish may still be told to abandon; one that ended is told nothing.
void RemoteRanks::TellEveryRank(MessageTag tag) {
    for (std::size_t rank = 1; rank < told_.size(); ++rank) {
        if (ended_[rank] || (told_[rank] && tag == kFinishTag)) continue;
        Tell(rank, tag);
    }
}

void RemoteRanks::Finish() {
    TellEveryRank(kFinishTag);
    AwaitEveryRankEnded();
}

void RemoteRanks::Abandon() {
    TellEveryRank(kAbandonTag);
    AwaitEveryRankEnded();
}

// Each rank answers within a block's time; one that does not is taken for
// lost by the watch, so this wait is never endless.
void RemoteRanks::AwaitEveryRankEnded() {
    while (!std::all_of(ended_.begin(), ended_.end(), [](bool ended) { return ended; })) {
        if (!TakeIn(nullptr)) std::this_thread::sleep_for(kMessagePollInterval);
        watch_.Check();
    }
}
