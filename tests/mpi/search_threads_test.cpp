#include "mpi/search_threads.h"

#include "records/block_searcher.h"
#include "records/block_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const SearchTables& Tables() {
    static const SearchTables tables;
    return tables;
}

std::vector<BlockCandidates> TakeAll(SearchThreads& threads) {
    std::vector<BlockCandidates> found;
    while (threads.InHand() > 0) {
        threads.WaitForFound(std::chrono::milliseconds(10));
        for (BlockCandidates& block : threads.TakeFound()) found.push_back(std::move(block));
    }
    return found;
}

TEST(SearchThreads, FindWhatOneSearcherFinds) {
    const BlockSequence blocks(1, 5000000, 400000);
    SearchThreads threads(Tables(), 3);
    for (std::uint64_t i = 0; i < blocks.Count(); ++i) threads.Give({*blocks.At(i), {}});
    std::vector<BlockCandidates> found = TakeAll(threads);
    ASSERT_EQ(found.size(), blocks.Count());
    std::sort(found.begin(), found.end(),
              [](const BlockCandidates& a, const BlockCandidates& b) { return a.block.first < b.block.first; });
    BlockSearcher searcher(Tables());
    for (std::uint64_t i = 0; i < blocks.Count(); ++i) {
        EXPECT_EQ(found[i], searcher.Search(*blocks.At(i), {})) << "block " << i;
    }
}

TEST(SearchThreads, AbandonDropsTheBlocksNotBegun) {
    const BlockSequence blocks(1, 50000000, 1000000);
    SearchThreads threads(Tables(), 1);
    for (std::uint64_t i = 0; i < blocks.Count(); ++i) threads.Give({*blocks.At(i), {}});
    threads.Abandon();
    // The one being searched, if any, ended with its search.
    EXPECT_LE(threads.InHand(), 1u);
    EXPECT_LE(threads.TakeFound().size(), 1u);
    EXPECT_EQ(threads.InHand(), 0u);
}

}  // namespace
