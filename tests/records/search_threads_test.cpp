#include "records/engine/search_threads.h"

#include "records/blocks/block_searcher.h"
#include "records/engine/block_sequence.h"
#include "records/engine/record_merger.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const SearchTables& Tables() {
    static const SearchTables tables(22, 24);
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

// Each block's answer comes back whole and as one searcher gives it; merged
// in order, the low blocks' give the published records.
TEST(SearchThreads, FindWhatOneSearcherFindsAndThePublishedRecords) {
    // The small numbers and, high up, the residues' path, with and without a bound.
    std::vector<BlockAssignment> given;
    const BlockSequence low(1, 2000000, 250000);
    for (std::uint64_t i = 0; i < low.Count(); ++i) given.push_back({*low.At(i), {}});
    const std::uint64_t high = std::uint64_t{1} << 40;
    given.push_back({{high, high + 999999}, {}});
    given.push_back({{high + 1000000, high + 1999999}, {1000, WideValue{1} << 70}});
    SearchThreads threads(Tables(), 3);
    for (const BlockAssignment& assignment : given) threads.Give(assignment);
    std::vector<BlockCandidates> found = TakeAll(threads);
    ASSERT_EQ(found.size(), given.size());
    std::sort(found.begin(), found.end(),
              [](const BlockCandidates& a, const BlockCandidates& b) { return a.block.first < b.block.first; });
    BlockSearcher searcher(Tables());
    for (std::size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(found[i], searcher.Search(given[i])) << "block " << i;
    }
    RecordMerger merger;
    std::string lines;
    for (std::uint64_t i = 0; i < low.Count(); ++i) lines += merger.Merge(found[i]);
    EXPECT_EQ(lines, PublishedRecordLines(2000000));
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
