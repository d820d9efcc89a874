#pragma once

#include "mpi/block_ledger.h"
#include "mpi/block_messages.h"
#include "mpi/search_threads.h"
#include "mpi/silence_watch.h"
#include "records/block_sequence.h"
#include "records/record_merger.h"
#include "records/records_output.h"
#include "records/search_tables.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

// Rank 0: hands the blocks out in order to whichever rank asks (its own
// search threads among them, so a faster machine takes more), merges the
// candidates strictly in order of blocks and alone writes the records and
// their checkpoints, with collatz-cli's file and resume rule.
class Coordinator {
public:
    struct Setup {
        int ranks = 1;
        // Search threads of rank 0 itself; with none it only coordinates.
        unsigned threads = 1;
        std::uint64_t limit = 0;
        std::uint64_t blockSize = BlockSequence::kDefaultBlockSize;
        std::FILE* messages = stderr;
        bool showProgress = false;
    };

    Coordinator(const Setup& setup, const SearchTables& tables, RecordsOutput& output);

    // Searches to the limit or until a stop request on any rank, and returns
    // the exit status. Failures are raised; the caller ends the job.
    int Run();

    // How far the merged search has got; safe to read from any thread.
    std::uint64_t SearchedUpTo() const noexcept { return searchedUpTo_.load(std::memory_order_relaxed); }

private:
    bool TakeWhatCameIn();
    void Handle(const Message& message);
    void HandOut(int rank, std::uint64_t count);
    void TopUpLocalThreads();
    bool MergeReady();
    void CheckpointNow();
    void TellWorkers(MessageTag tag);
    void AwaitWorkersDone();
    int StopSearch();
    bool WorkersDone() const noexcept;

    Setup setup_;
    RecordsOutput& output_;
    BlockSequence blocks_;
    BlockLedger ledger_;
    RecordMerger merger_;
    SearchThreads localThreads_;
    std::atomic<std::uint64_t> searchedUpTo_;
    std::uint64_t checkpointed_;
    std::chrono::steady_clock::time_point lastCheckpoint_;
    SilenceWatch silenceWatch_;
    // Per rank: told that no more blocks come (kFinishTag or kAbandonTag), and ended.
    std::vector<bool> told_;
    std::vector<bool> done_;
    int stopSignal_ = 0;
};
