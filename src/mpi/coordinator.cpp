#include "mpi/coordinator.h"

#include "cli/progress_line.h"
#include "cli/stop_request.h"
#include "mpi/mpi_options.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// How long the MPI thread sleeps when nothing happened: short beside a block,
// long enough that polling costs the search threads nothing.
constexpr auto kIdleWait = std::chrono::microseconds(500);

std::uint64_t FirstToSearch(const ResumePoint& start, std::uint64_t limit) {
    return std::min(start.searchedUpTo, limit) + 1;
}

}  // namespace

Coordinator::Coordinator(const Setup& setup, const SearchTables& tables, RecordsOutput& output)
    : setup_(setup),
      output_(output),
      blocks_(FirstToSearch(output.Start(), setup.limit), setup.limit, setup.blockSize),
      ledger_(blocks_),
      merger_(output.Start()),
      localThreads_(tables, setup.threads),
      searchedUpTo_(output.Start().searchedUpTo),
      checkpointed_(output.Start().searchedUpTo),
      lastCheckpoint_(std::chrono::steady_clock::now()),
      silenceWatch_(setup.ranks, lastCheckpoint_),
      told_(static_cast<std::size_t>(setup.ranks), false),
      done_(static_cast<std::size_t>(setup.ranks), false) {}

int Coordinator::Run() {
    std::unique_ptr<ProgressLine> progress;
    if (setup_.showProgress) {
        // As collatz-cli counts: the part this run searches, so that the rate is this run's.
        const std::uint64_t start = SearchedUpTo();
        progress = std::make_unique<ProgressLine>(
            setup_.messages, static_cast<std::int64_t>(setup_.limit - std::min(start, setup_.limit)),
            [this, start] { return static_cast<std::int64_t>(SearchedUpTo() - start); });
    }
    while (!ledger_.AllTaken()) {
        const bool busy = TakeWhatCameIn();
        if (StopRequested() && stopSignal_ == 0) stopSignal_ = StopRequestSignal();
        if (stopSignal_ != 0) {
            if (progress) progress->Finish();
            return StopSearch();
        }
        if (std::chrono::steady_clock::now() - lastCheckpoint_ >= kCheckpointInterval) {
            CheckpointNow();
            silenceWatch_.Check(std::chrono::steady_clock::now());
        }
        if (!busy) localThreads_.WaitForFound(kIdleWait);
    }
    CheckpointNow();
    output_.Close();
    if (progress) progress->Finish();
    TellWorkers(kFinishTag);
    AwaitWorkersDone();
    return 0;
}

// Answers the ranks, takes back what the search threads found, keeps them
// busy and merges what is in order; true when anything came in.
bool Coordinator::TakeWhatCameIn() {
    bool busy = false;
    while (const std::optional<Message> message = PollMessage()) {
        Handle(*message);
        busy = true;
    }
    for (BlockCandidates& found : localThreads_.TakeFound()) {
        ledger_.Complete(std::move(found));
        busy = true;
    }
    TopUpLocalThreads();
    return MergeReady() || busy;
}

void Coordinator::Handle(const Message& message) {
    silenceWatch_.Heard(message.source, std::chrono::steady_clock::now());
    switch (message.tag) {
    case kRequestTag:
        HandOut(message.source, DecodeNumber(message.payload));
        break;
    case kFoundTag:
        ledger_.Complete(Deserialize(message.payload));
        silenceWatch_.Returned(message.source);
        break;
    case kStoppingTag:
        if (stopSignal_ == 0) stopSignal_ = static_cast<int>(DecodeNumber(message.payload));
        break;
    case kDoneTag:
        done_[static_cast<std::size_t>(message.source)] = true;
        break;
    default:
        throw ERangeError("a message of the unknown kind " + std::to_string(message.tag) +
                          " from rank " + std::to_string(message.source));
    }
}

void Coordinator::HandOut(int rank, std::uint64_t count) {
    if (told_[static_cast<std::size_t>(rank)]) return;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::optional<Block> block = ledger_.HandOut();
        if (!block) {
            SendMessage(rank, kFinishTag);
            told_[static_cast<std::size_t>(rank)] = true;
            return;
        }
        SendMessage(rank, kAssignTag, EncodeAssignment({*block, merger_.Records()}));
        silenceWatch_.Handed(rank);
    }
}

void Coordinator::TopUpLocalThreads() {
    while (localThreads_.BlocksWanted() > 0) {
        const std::optional<Block> block = ledger_.HandOut();
        if (!block) return;
        localThreads_.Give({*block, merger_.Records()});
    }
}

// True when a block was merged.
bool Coordinator::MergeReady() {
    bool merged = false;
    while (std::optional<BlockCandidates> found = ledger_.TakeNextInOrder()) {
        const std::string lines = merger_.Merge(*found);
        if (!lines.empty()) output_.Append(lines);
        searchedUpTo_.store(merger_.SearchedUpTo(), std::memory_order_relaxed);
        merged = true;
    }
    return merged;
}

void Coordinator::CheckpointNow() {
    lastCheckpoint_ = std::chrono::steady_clock::now();
    if (merger_.SearchedUpTo() == checkpointed_) return;
    output_.Checkpoint(merger_.SearchedUpTo());
    checkpointed_ = merger_.SearchedUpTo();
}

// A rank told to finish may still be told to abandon; one that ended is told nothing.
void Coordinator::TellWorkers(MessageTag tag) {
    for (std::size_t rank = 1; rank < told_.size(); ++rank) {
        if (done_[rank] || (told_[rank] && tag == kFinishTag)) continue;
        SendMessage(static_cast<int>(rank), tag);
        told_[rank] = true;
    }
}

bool Coordinator::WorkersDone() const noexcept {
    return std::all_of(done_.begin() + 1, done_.end(), [](bool done) { return done; });
}

// Every rank answers within a block's time; one that cannot (a node down) has
// the runtime end the job, so this wait is never endless.
void Coordinator::AwaitWorkersDone() {
    while (!WorkersDone()) {
        if (const std::optional<Message> message = PollMessage()) {
            if (message->tag == kDoneTag) done_[static_cast<std::size_t>(message->source)] = true;
        } else {
            localThreads_.WaitForFound(kIdleWait);
        }
    }
}

// The checkpoint and the message come first: mpirun, which forwarded the
// signal to every rank, kills the ranks a second later.
int Coordinator::StopSearch() {
    CheckpointNow();
    output_.Close();
    std::fprintf(setup_.messages, "%s: %s\n", kMpiProgramName,
                 SearchStoppedText(merger_.SearchedUpTo(), setup_.limit).c_str());
    std::fflush(setup_.messages);
    TellWorkers(kAbandonTag);
    localThreads_.Abandon();
    AwaitWorkersDone();
    return ExitStatusOfSignal(stopSignal_);
}
