#pragma once

#include "records/blocks/search_tables.h"
#include "records/engine/block_ledger.h"
#include "records/engine/block_sequence.h"
#include "records/engine/record_merger.h"
#include "records/engine/remote_workers.h"
#include "records/engine/search_output.h"
#include "records/engine/search_threads.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

// The records search: hands the blocks out in order to its own search
// threads and to any remote workers (whoever asks first, so a faster machine
// takes more), merges their candidates strictly in order of blocks, appends
// the lines, checkpoints every kCheckpointInterval and at the end, and stops
// on request. collatz-cli runs it with threads alone, collatz-mpi with the
// job's other ranks as remote workers.
class SearchCoordinator {
public:
    struct Setup {
        WideValue limit = 0;
        // Search threads of this process; with none it only coordinates.
        unsigned threads = 1;
        std::uint64_t blockSize = BlockSequence::kDefaultBlockSize;
        // The signal of a stop request, 0 while none came; asked often.
        std::function<int()> stopSignal = [] { return 0; };
        // Called on a stop once the output is checkpointed and closed, before
        // the workers are waited for, with how far the search got.
        std::function<void(WideValue searchedUpTo)> stopped = [](WideValue) {};
    };

    // How often the output is checkpointed: the most work a hard stop or a
    // power cut may lose, and seldom enough that a checkpoint, which makes the
    // file's bytes durable first, never sets the search's pace.
    static constexpr auto kCheckpointInterval = std::chrono::seconds(2);

    SearchCoordinator(const Setup& setup, const SearchTables& tables, SearchOutput& output,
                      RemoteWorkers* remote = nullptr);

    // Searches after what the output holds up to the limit, or until a stop
    // request; returns the stop's signal, 0 when the search is complete. The
    // output is checkpointed and closed either way. Failures are raised once
    // the threads have ended.
    int Run();

    // How far the merged search has got; safe to read from any thread.
    WideValue SearchedUpTo() const noexcept {
        return resumedAfter_ + mergedThisRun_.load(std::memory_order_relaxed);
    }
    // Numbers whose trajectories were followed in the blocks merged so far.
    std::uint64_t Followed() const noexcept { return followed_.load(std::memory_order_relaxed); }
    // The checksum of the work merged; read by the thread that runs the search.
    const WorkChecksum& Checked() const noexcept { return merger_.Checked(); }

private:
    class Desk;

    bool TakeWhatCameIn();
    void TopUpLocalThreads();
    BlockAssignment AssignmentOf(Block block) const;
    bool MergeReady();
    int StopSignal() const;
    void CheckpointIfDue();
    void CheckpointNow();
    int StopSearch(int signal);
    std::chrono::microseconds IdleWait() const;

    Setup setup_;
    SearchOutput& output_;
    RemoteWorkers* remote_;
    BlockSequence blocks_;
    BlockLedger ledger_;
    RecordMerger merger_;
    SearchThreads localThreads_;
    // How far the output reached before this run, and the numbers merged
    // since, which a 64-bit atomic holds for centuries of searching where a
    // 128-bit one would need a lock.
    const WideValue resumedAfter_;
    std::atomic<std::uint64_t> mergedThisRun_{0};
    std::atomic<std::uint64_t> followed_{0};
    WideValue checkpointed_;
    std::chrono::steady_clock::time_point lastCheckpoint_;
};
