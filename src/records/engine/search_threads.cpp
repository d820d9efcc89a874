/*
 * Runs searches on a fixed set of threads that share one mutex. Give queues a block and wakes a
 * thread; SearchUntilAbandoned searches it with the lock released and leaves the result in done_
 * for TakeFound. inHand_ counts a block from Give until TakeFound collects it or Abandon drops it
 * unbegun. The first failure is kept and ends the searching.
 */
#include "records/engine/search_threads.h"

#include "records/blocks/block_searcher.h"

#include <utility>

SearchThreads::SearchThreads(const SearchTables& tables, unsigned threads)
    : blocksToKeepBusy_(threads == 0 ? 0 : std::size_t{threads} + 1) {
    // The threads hold the tables by reference, so these must outlive them. threads_ is the last
    // member, so what the threads share exists before the first one starts.
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this, &tables] { SearchUntilAbandoned(tables); });
    }
}

SearchThreads::~SearchThreads() {
    Abandon();
}

void SearchThreads::Give(const BlockAssignment& assignment) {
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(assignment);
        ++inHand_;
    }
    work_.notify_one();
}

std::vector<BlockCandidates> SearchThreads::TakeFound() {
    const std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(failure_);
    inHand_ -= done_.size();
    return std::exchange(done_, {});
}

void SearchThreads::WaitForFound(std::chrono::microseconds timeout) {
    std::unique_lock lock(mutex_);
    found_.wait_for(lock, timeout, [this] { return !done_.empty() || failure_; });
}

std::size_t SearchThreads::InHand() const {
    const std::lock_guard lock(mutex_);
    return inHand_;
}

std::size_t SearchThreads::BlocksWanted() const {
    const std::lock_guard lock(mutex_);
    // With 4 threads the target is 5: 3 blocks in hand ask for 2 more, 6 for none, as the unsigned
    // difference would wrap.
    return inHand_ < blocksToKeepBusy_ ? blocksToKeepBusy_ - inHand_ : 0;
}

void SearchThreads::Abandon() {
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        inHand_ -= queued_.size();
        queued_.clear();
    }
    work_.notify_all();
    for (std::thread& thread : threads_) {
        // A second call, such as the destructor's after an explicit Abandon, finds nothing left to
        // join.
        if (thread.joinable()) thread.join();
    }
}

void SearchThreads::SearchUntilAbandoned(const SearchTables& tables) {
    BlockSearcher searcher(tables);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return abandoned_ || !queued_.empty(); });
        if (abandoned_ || failure_) return;
        const BlockAssignment assignment = queued_.front();
        queued_.pop_front();
        lock.unlock();
        try {
            BlockCandidates found = searcher.Search(assignment);
            lock.lock();
            done_.push_back(std::move(found));
        } catch (...) {
            lock.lock();
            if (!failure_) failure_ = std::current_exception();
        }
        found_.notify_all();
    }
}
