#include "mpi/searching_rank.h"

#include "command_line/stop_request.h"
#include "mpi/block_messages.h"
#include "mpi/mpi_session.h"
#include "platform/rtl/exceptions.h"
#include "records/engine/search_threads.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace {

// The coordinator answers a request at once unless its disk stalls; a rank
// with nothing to search that hears nothing for this long takes it for lost,
// in case the runtime did not end the job (the coordinator watches the
// other way round: silence_watch.h).
constexpr auto kCoordinatorSilenceLimit = std::chrono::minutes(10);

// The blocks the coordinator gave this rank for its devices, handed to them
// as the coordinator's desk hands blocks to its remote workers; what they
// found goes straight back to the coordinator.
class RankDesk final : public BlockDesk {
public:
    std::optional<BlockAssignment> NextBlock() override {
        if (waiting_.empty()) return std::nullopt;
        BlockAssignment assignment = std::move(waiting_.front());
        waiting_.pop_front();
        return assignment;
    }
    bool AllHandedOut() const noexcept override { return false; }
    void Found(BlockCandidates found) override {
        SendMessage(kCoordinatorRank, kFoundTag, Serialize(found));
        --inHand_;
    }

    void Add(BlockAssignment assignment) {
        waiting_.push_back(std::move(assignment));
        ++inHand_;
    }
    // Given to the devices or waiting for them, and not yet found.
    std::size_t InHand() const noexcept { return inHand_; }
    std::size_t Waiting() const noexcept { return waiting_.size(); }

private:
    std::deque<BlockAssignment> waiting_;
    std::size_t inHand_ = 0;
};

class SearchingRank {
public:
    SearchingRank(const SearchTables& tables, unsigned threads, DeviceWorkers* devices)
        : threads_(tables, threads), devices_(devices) {}

    int Run() {
        for (;;) {
            while (const std::optional<Message> message = PollMessage()) {
                lastHeard_ = std::chrono::steady_clock::now();
                if (const std::optional<int> status = Handle(*message)) return *status;
            }
            CheckCoordinatorAnswers();
            bool busy = false;
            for (const BlockCandidates& found : threads_.TakeFound()) {
                SendMessage(kCoordinatorRank, kFoundTag, Serialize(found));
                busy = true;
            }
            if (devices_ != nullptr) busy = devices_->Exchange(desk_) || busy;
            PassOnStopRequest();
            if (finishing_ && threads_.InHand() == 0 && desk_.InHand() == 0) {
                SendMessage(kCoordinatorRank, kDoneTag);
                return 0;
            }
            AskForBlocks();
            if (!busy) threads_.WaitForFound(kMessagePollInterval);
        }
    }

private:
    // The exit status when the message ends the rank.
    std::optional<int> Handle(const Message& message) {
        switch (message.tag) {
            case kAssignTag:
                // The threads take what keeps them busy, the devices the rest.
                if (devices_ == nullptr || threads_.BlocksWanted() > 0) {
                    threads_.Give(DecodeAssignment(message.payload));
                } else {
                    desk_.Add(DecodeAssignment(message.payload));
                }
                --requested_;
                return std::nullopt;
            case kFinishTag:
                finishing_ = true;
                return std::nullopt;
            case kAbandonTag:
                threads_.Abandon();
                if (devices_ != nullptr) devices_->Abandon();
                SendMessage(kCoordinatorRank, kDoneTag);
                return ExitStatusOfSignal(StopRequested() ? StopRequestSignal() : kTerminateSignal);
            default:
                throw ERangeError("a message of the unknown kind " + std::to_string(message.tag) +
                                  " from rank " + std::to_string(message.source));
        }
    }

    void AskForBlocks() {
        if (finishing_ || stopPassedOn_) return;
        const std::uint64_t wanted = threads_.BlocksWanted() + DeviceBlocksWanted();
        if (wanted <= requested_) return;
        SendMessage(kCoordinatorRank, kRequestTag, EncodeNumber(wanted - requested_));
        requested_ = wanted;
    }

    // Enough waiting that each device has its next block when it asks.
    std::uint64_t DeviceBlocksWanted() const {
        if (devices_ == nullptr) return 0;
        return desk_.Waiting() < devices_->Threads() ? devices_->Threads() - desk_.Waiting() : 0;
    }

    void CheckCoordinatorAnswers() const {
        if (threads_.InHand() > 0 || desk_.InHand() > 0) return;
        if (std::chrono::steady_clock::now() - lastHeard_ > kCoordinatorSilenceLimit) {
            throw ERangeError("the coordinator has not answered for 10 minutes");
        }
    }

    void PassOnStopRequest() {
        if (stopPassedOn_ || !StopRequested()) return;
        SendMessage(kCoordinatorRank, kStoppingTag,
                    EncodeNumber(static_cast<std::uint64_t>(StopRequestSignal())));
        stopPassedOn_ = true;
    }

    SearchThreads threads_;
    DeviceWorkers* devices_;
    RankDesk desk_;
    std::uint64_t requested_ = 0;
    bool finishing_ = false;
    bool stopPassedOn_ = false;
    std::chrono::steady_clock::time_point lastHeard_ = std::chrono::steady_clock::now();
};

}  // namespace

int RunSearchingRank(const SearchTables& tables, unsigned threads, DeviceWorkers* devices) {
    return SearchingRank(tables, threads, devices).Run();
}
