#pragma once

#include "records/block_sequence.h"
#include "records/record_merger.h"
#include "records/search_tables.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// The thread-per-core driver: blocks handed out to worker threads through one
// atomic counter, their candidates merged in order of blocks by the calling
// thread.
class ParallelSearch {
public:
    // Called on the calling thread after each merged block with the lines of
    // its records (often empty) and the merger's new "searched up to".
    using MergedBlock = std::function<void(const std::string& lines, std::uint64_t searchedUpTo)>;

    ParallelSearch(const SearchTables& tables, unsigned threads);

    // Searches the blocks of `blocks` in order, which must begin right after
    // merger.SearchedUpTo(), until all are merged or `stopRequested` says so
    // (asked between blocks; the blocks merged by then stay merged). A
    // failure of a worker is raised here after the workers have ended.
    void Run(const BlockSequence& blocks, RecordMerger& merger, const MergedBlock& merged,
             const std::function<bool()>& stopRequested);

    // Numbers visited and numbers whose trajectory was followed so far; safe
    // to read from any thread.
    std::uint64_t Visited() const noexcept { return visited_.load(std::memory_order_relaxed); }
    std::uint64_t Computed() const noexcept { return computed_.load(std::memory_order_relaxed); }

private:
    const SearchTables& tables_;
    unsigned threads_;
    std::atomic<std::uint64_t> visited_{0};
    std::atomic<std::uint64_t> computed_{0};
};
