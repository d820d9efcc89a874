#pragma once

#include "records/blocks/search_tables.h"
#include "records/values/block_assignment.h"
#include "records/values/record_candidate.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// The search threads of one rank, each with its own BlockSearcher over the
// shared tables. The rank's MPI thread gives them blocks and takes back what
// they found; they never call MPI themselves.
class SearchThreads {
public:
    SearchThreads(const SearchTables& tables, unsigned threads);
    // Abandons what is left and ends the threads.
    ~SearchThreads();
    SearchThreads(const SearchThreads&) = delete;
    SearchThreads& operator=(const SearchThreads&) = delete;

    void Give(const BlockAssignment& assignment);
    // The blocks searched since the last call, in the order they were done.
    // Rethrows the failure of a thread, after which the threads search no more.
    std::vector<BlockCandidates> TakeFound();
    // Waits until a block is searched or `timeout` has passed.
    void WaitForFound(std::chrono::microseconds timeout);
    // Blocks given and not yet taken back.
    std::size_t InHand() const;
    // How many more blocks keep every thread busy: one in hand per thread and
    // one waiting, so that no thread idles while its next block travels.
    std::size_t BlocksWanted() const;
    // Drops the blocks not yet begun; those being searched end with their
    // search (a block takes a fraction of a second), and the threads with them.
    void Abandon();

private:
    void SearchUntilAbandoned(const SearchTables& tables);

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable found_;
    std::deque<BlockAssignment> queued_;
    std::vector<BlockCandidates> done_;
    std::size_t inHand_ = 0;
    bool abandoned_ = false;
    std::exception_ptr failure_;
    std::size_t blocksToKeepBusy_;
    std::vector<std::thread> threads_;
};
