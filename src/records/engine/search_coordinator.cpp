#include "records/engine/search_coordinator.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// How long the coordinator waits for its threads when nothing happened and
// no remote worker needs answering: a stop request is seen within it.
constexpr auto kLocalIdleWait = std::chrono::milliseconds(50);

// The blocks after what the output holds, none when it reaches the limit
// (which may be 2^128 - 1 itself, past which nothing follows).
BlockSequence BlocksAfter(const ResumePoint& start, WideValue limit, std::uint64_t blockSize) {
    if (start.searchedUpTo >= limit) return BlockSequence(1, 0, blockSize);
    return BlockSequence(start.searchedUpTo + 1, limit, blockSize);
}

// Enough blocks ahead of the merge that every thread is busy while one
// block is slow to come back (each holds one and has one waiting), and no
// more: what a blocked output or a slow block holds up stays this small.
std::size_t MostInFlight(unsigned localThreads, const RemoteWorkers* remote) {
    const std::uint64_t threads = std::uint64_t{localThreads} + (remote != nullptr ? remote->Threads() : 0);
    return static_cast<std::size_t>(std::max<std::uint64_t>(16, 4 * threads));
}

}  // namespace

class SearchCoordinator::Desk final : public BlockDesk {
public:
    explicit Desk(SearchCoordinator& coordinator) : coordinator_(coordinator) {}

    std::optional<BlockAssignment> NextBlock() override {
        const std::optional<Block> block = coordinator_.ledger_.HandOut();
        if (!block) return std::nullopt;
        return coordinator_.AssignmentOf(*block);
    }
    bool AllHandedOut() const noexcept override { return coordinator_.ledger_.AllHandedOut(); }
    void Found(BlockCandidates found) override { coordinator_.ledger_.Complete(std::move(found)); }

private:
    SearchCoordinator& coordinator_;
};

SearchCoordinator::SearchCoordinator(const Setup& setup, const SearchTables& tables,
                                     SearchOutput& output, RemoteWorkers* remote)
    : setup_(setup),
      output_(output),
      remote_(remote),
      blocks_(BlocksAfter(output.Start(), setup.limit, setup.blockSize)),
      ledger_(blocks_, MostInFlight(setup.threads, remote)),
      merger_(output.Start(), output.Kinds()),
      // With no remote worker the search needs a thread of its own.
      localThreads_(tables, remote == nullptr ? std::max(setup.threads, 1u) : setup.threads),
      resumedAfter_(output.Start().searchedUpTo),
      checkpointed_(output.Start().searchedUpTo),
      lastCheckpoint_(std::chrono::steady_clock::now()) {}

int SearchCoordinator::Run() {
    while (!ledger_.AllTaken()) {
        const bool busy = TakeWhatCameIn();
        if (const int signal = StopSignal(); signal != 0) return StopSearch(signal);
        CheckpointIfDue();
        if (!busy) localThreads_.WaitForFound(IdleWait());
    }
    CheckpointNow();
    output_.Close();
    if (remote_ != nullptr) remote_->Finish();
    return 0;
}

// Answers the remote workers, takes back what the threads found, keeps them
// busy and merges what is in order; true when anything came in.
bool SearchCoordinator::TakeWhatCameIn() {
    Desk desk(*this);
    bool busy = remote_ != nullptr && remote_->Exchange(desk);
    for (BlockCandidates& found : localThreads_.TakeFound()) {
        ledger_.Complete(std::move(found));
        busy = true;
    }
    busy = MergeReady() || busy;
    TopUpLocalThreads();
    return busy;
}

void SearchCoordinator::TopUpLocalThreads() {
    for (std::size_t wanted = localThreads_.BlocksWanted(); wanted > 0; --wanted) {
        const std::optional<Block> block = ledger_.HandOut();
        if (!block) return;
        localThreads_.Give(AssignmentOf(*block));
    }
}

BlockAssignment SearchCoordinator::AssignmentOf(Block block) const {
    return {block, merger_.Records(), output_.Kinds()};
}

// True when a block was merged.
bool SearchCoordinator::MergeReady() {
    bool merged = false;
    while (std::optional<BlockCandidates> found = ledger_.TakeNextInOrder()) {
        const std::string lines = merger_.Merge(*found);
        if (!lines.empty()) output_.Append(lines);
        mergedThisRun_.store(static_cast<std::uint64_t>(merger_.SearchedUpTo() - resumedAfter_),
                             std::memory_order_relaxed);
        followed_.fetch_add(found->computed, std::memory_order_relaxed);
        merged = true;
    }
    return merged;
}

int SearchCoordinator::StopSignal() const {
    if (const int signal = setup_.stopSignal(); signal != 0) return signal;
    return remote_ != nullptr ? remote_->StopSignal() : 0;
}

void SearchCoordinator::CheckpointIfDue() {
    if (std::chrono::steady_clock::now() - lastCheckpoint_ >= kCheckpointInterval) CheckpointNow();
}

void SearchCoordinator::CheckpointNow() {
    lastCheckpoint_ = std::chrono::steady_clock::now();
    if (merger_.SearchedUpTo() == checkpointed_) return;
    output_.Checkpoint(merger_.SearchedUpTo(), merger_.Checked());
    checkpointed_ = merger_.SearchedUpTo();
}

// The checkpoint and the message come first: a launcher that forwarded the
// signal to every process (mpirun) kills them a second later. The blocks
// still being searched are dropped; the checkpoint says where to resume.
int SearchCoordinator::StopSearch(int signal) {
    CheckpointNow();
    output_.Close();
    setup_.stopped(merger_.SearchedUpTo());
    if (remote_ != nullptr) remote_->Abandon();
    localThreads_.Abandon();
    return signal;
}

std::chrono::microseconds SearchCoordinator::IdleWait() const {
    return remote_ != nullptr ? remote_->PollInterval() : kLocalIdleWait;
}
