#include "records/engine/block_ledger.h"

#include "platform/rtl/exceptions.h"
#include "records/engine/block_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

BlockCandidates FoundIn(Block block) {
    return BlockCandidates{block, {{block.first, block.first, 1}}, block.Size()};
}

TEST(BlockLedger, GivesBlocksBackInOrderHoweverTheyCameIn) {
    const BlockSequence blocks(1, 100, 10);
    BlockLedger ledger(blocks, 100);
    std::vector<Block> handed;
    while (const std::optional<Block> block = ledger.HandOut()) handed.push_back(*block);
    ASSERT_EQ(handed.size(), 10u);
    EXPECT_TRUE(ledger.AllHandedOut());

    // Answers in the order 3, 1, 2, 0, ...: nothing leaves before block 0 is in.
    for (const int index : {3, 1, 2}) ledger.Complete(FoundIn(handed[static_cast<std::size_t>(index)]));
    EXPECT_FALSE(ledger.TakeNextInOrder());
    ledger.Complete(FoundIn(handed[0]));
    for (std::size_t index = 0; index < 4; ++index) {
        const std::optional<BlockCandidates> next = ledger.TakeNextInOrder();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->block, handed[index]);
    }
    EXPECT_FALSE(ledger.TakeNextInOrder());
    EXPECT_EQ(ledger.InFlight(), 6u);
    for (std::size_t index = 4; index < handed.size(); ++index) ledger.Complete(FoundIn(handed[index]));
    while (ledger.TakeNextInOrder()) {
    }
    EXPECT_TRUE(ledger.AllTaken());
}

TEST(BlockLedger, RefusesCandidatesOfBlocksNotInFlight) {
    const BlockSequence blocks(1, 100, 10);
    BlockLedger ledger(blocks, 100);
    const Block first = *ledger.HandOut();
    const Block second = *ledger.HandOut();
    ledger.Complete(FoundIn(second));
    EXPECT_THROW(ledger.Complete(FoundIn(second)), ERangeError) << "answered twice";
    EXPECT_THROW(ledger.Complete(FoundIn(Block{21, 30})), ERangeError) << "never handed out";
    EXPECT_THROW(ledger.Complete(FoundIn(Block{first.first, first.last - 1})), ERangeError)
        << "not the block handed out";
    EXPECT_EQ(ledger.InFlight(), 2u);
}

TEST(BlockLedger, HandsOutNoMoreThanItsBoundAheadOfTheMerge) {
    const BlockSequence blocks(1, 100, 10);
    BlockLedger ledger(blocks, 3);
    const Block first = *ledger.HandOut();
    const Block second = *ledger.HandOut();
    ledger.HandOut();
    EXPECT_FALSE(ledger.HandOut()) << "three out";
    EXPECT_FALSE(ledger.AllHandedOut());
    // A later block answered still waits for the merge, and still counts.
    ledger.Complete(FoundIn(second));
    EXPECT_FALSE(ledger.HandOut());
    ledger.Complete(FoundIn(first));
    ASSERT_TRUE(ledger.TakeNextInOrder());
    ASSERT_TRUE(ledger.TakeNextInOrder());
    EXPECT_EQ(ledger.HandOut(), (Block{31, 40}));
    EXPECT_EQ(ledger.HandOut(), (Block{41, 50}));
    EXPECT_FALSE(ledger.HandOut());
}

TEST(BlockLedger, NothingToSearchIsAllTakenAtOnce) {
    const BlockSequence blocks(101, 100, 10);
    BlockLedger ledger(blocks, 100);
    EXPECT_FALSE(ledger.HandOut());
    EXPECT_TRUE(ledger.AllTaken());
}

TEST(BlockSequence, CutsTheRangeInOrderToTheLimit) {
    const BlockSequence blocks(5, 27, 10);
    ASSERT_EQ(blocks.Count(), 3u);
    EXPECT_EQ(*blocks.At(0), (Block{5, 14}));
    EXPECT_EQ(*blocks.At(2), (Block{25, 27}));
    EXPECT_FALSE(blocks.At(3));
    const std::uint64_t top = (std::uint64_t{1} << 63) - 1;
    const BlockSequence toTheTop(top - 15, top, 10);
    EXPECT_EQ(*toTheTop.At(1), (Block{top - 5, top}));
    EXPECT_EQ(BlockSequence(10, 9).Count(), 0u);
}

}  // namespace
