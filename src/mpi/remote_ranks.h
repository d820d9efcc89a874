#pragma once

#include "mpi/block_messages.h"
#include "mpi/silence_watch.h"
#include "records/engine/remote_workers.h"

#include <chrono>
#include <cstdint>
#include <vector>

// The job's ranks other than the coordinator, as the records search's
// remote workers: their requests answered with blocks, their candidates
// taken in, their stop requests passed on, and their silence watched.
class RemoteRanks final : public RemoteWorkers {
public:
    // `ranks` counts the coordinator's own; each other rank searches on
    // `threadsPerRank` threads. A rank owing an answer is taken for lost
    // after `answerWithin` of silence at the least (silence_watch.h).
    RemoteRanks(int ranks, unsigned threadsPerRank, std::chrono::seconds answerWithin);

    std::uint64_t Threads() const noexcept override;
    std::chrono::microseconds PollInterval() const noexcept override {
        return kMessagePollInterval;
    }
    bool Exchange(BlockDesk& desk) override;
    int StopSignal() const noexcept override { return stopSignal_; }
    void Finish() override;
    void Abandon() override;

private:
    bool TakeIn(BlockDesk* desk);
    void Handle(const Message& message, BlockDesk* desk);
    void AnswerRequests(BlockDesk& desk);
    void TellEveryRank(MessageTag tag);
    void Tell(std::size_t rank, MessageTag tag);
    void AwaitEveryRankEnded();

    unsigned threadsPerRank_;
    SilenceWatch watch_;
    // Per rank: blocks asked for and not yet sent, told that no more come
    // (kFinishTag or kAbandonTag), and ended (kDoneTag).
    std::vector<std::uint64_t> wanted_;
    std::vector<bool> told_;
    std::vector<bool> ended_;
    int stopSignal_ = 0;
};
