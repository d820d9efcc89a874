#include "records/parallel_search.h"

#include "records/block_searcher.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the workers and the merging thread share.
struct Handover {
    std::mutex mutex;
    std::condition_variable arrived;
    std::map<std::uint64_t, BlockCandidates> found;
    RunningRecords known;
    std::uint64_t taken = 0;
    bool stopping = false;
    std::exception_ptr failure;
};

// How often the merging thread asks whether to stop while it waits.
constexpr std::chrono::milliseconds kStopPoll{50};

void Work(const SearchTables& tables, const BlockSequence& blocks, Handover& handover) {
    BlockSearcher searcher(tables);
    for (;;) {
        std::optional<Block> block;
        RunningRecords known;
        std::uint64_t index = 0;
        {
            const std::lock_guard lock(handover.mutex);
            if (handover.stopping) return;
            index = handover.taken;
            block = blocks.At(index);
            if (!block) return;
            ++handover.taken;
            known = handover.known;
        }
        try {
            BlockCandidates found = searcher.Search(*block, known);
            const std::lock_guard lock(handover.mutex);
            handover.found.emplace(index, std::move(found));
        } catch (...) {
            const std::lock_guard lock(handover.mutex);
            if (!handover.failure) handover.failure = std::current_exception();
            handover.stopping = true;
        }
        handover.arrived.notify_all();
    }
}

}  // namespace

ParallelSearch::ParallelSearch(const SearchTables& tables, unsigned threads)
    : tables_(tables), threads_(threads == 0 ? 1 : threads) {}

void ParallelSearch::Run(const BlockSequence& blocks, RecordMerger& merger,
                         const MergedBlock& merged, const std::function<bool()>& stopRequested) {
    Handover handover;
    handover.known = merger.Records();
    std::vector<std::jthread> workers;
    // Whatever ends the merging, the workers finish their blocks and end first.
    struct StopAndJoin {
        Handover& handover;
        std::vector<std::jthread>& workers;
        ~StopAndJoin() {
            {
                const std::lock_guard lock(handover.mutex);
                handover.stopping = true;
            }
            workers.clear();
        }
    } stopAndJoin{handover, workers};
    for (unsigned i = 0; i < threads_; ++i) {
        workers.emplace_back([&] { Work(tables_, blocks, handover); });
    }
    for (std::uint64_t next = 0; next < blocks.Count(); ++next) {
        BlockCandidates found;
        {
            std::unique_lock lock(handover.mutex);
            // A block taken before a stop is still finished and merged, so
            // the workers' last work is not lost.
            while (handover.found.count(next) == 0) {
                if (handover.failure) break;
                if (handover.stopping && next >= handover.taken) break;
                if (handover.arrived.wait_for(lock, kStopPoll) == std::cv_status::timeout ||
                    !handover.stopping) {
                    lock.unlock();
                    const bool stop = stopRequested();
                    lock.lock();
                    if (stop) handover.stopping = true;
                }
            }
            if (handover.found.count(next) == 0) break;
            found = std::move(handover.found.at(next));
            handover.found.erase(next);
        }
        const std::string lines = merger.Merge(found);
        {
            const std::lock_guard lock(handover.mutex);
            handover.known = merger.Records();
        }
        visited_.fetch_add(found.block.Size(), std::memory_order_relaxed);
        computed_.fetch_add(found.computed, std::memory_order_relaxed);
        merged(lines, merger.SearchedUpTo());
        if (stopRequested()) {
            const std::lock_guard lock(handover.mutex);
            handover.stopping = true;
        }
    }
    {
        const std::lock_guard lock(handover.mutex);
        handover.stopping = true;
    }
    workers.clear();
    if (handover.failure) std::rethrow_exception(handover.failure);
}
