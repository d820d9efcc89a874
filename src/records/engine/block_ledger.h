#pragma once

#include "records/engine/block_sequence.h"
#include "records/values/record_candidate.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

// The coordinator's account of the blocks: hands them out in order to
// whoever asks, keeps those in flight, and gives the found candidates back
// strictly in order of blocks, however the searchers' answers came in.
//
// At most `mostInFlight` blocks are out or waiting to be merged at a time:
// a block that is slow to come back, or an output that blocks the merge,
// holds the searchers back instead of letting their candidates pile up.
class BlockLedger {
public:
    BlockLedger(const BlockSequence& blocks, std::size_t mostInFlight);

    // The next block in order, now in flight; nothing once all were handed
    // out, or while `mostInFlight` are.
    std::optional<Block> HandOut();
    // The candidates of a block in flight; ERangeError for a block that is
    // not in flight or was answered already, which only a fault can send.
    void Complete(BlockCandidates found);
    // The candidates of the first block not yet taken, once they are in.
    std::optional<BlockCandidates> TakeNextInOrder();

    bool AllHandedOut() const noexcept { return nextIndex_ == blocks_.Count(); }
    bool AllTaken() const noexcept { return AllHandedOut() && inFlight_.empty(); }
    std::size_t InFlight() const noexcept { return inFlight_.size(); }

private:
    const BlockSequence& blocks_;
    std::size_t mostInFlight_;
    WideValue nextIndex_ = 0;
    struct Handed {
        Block block;
        // Empty while the block is still being searched.
        std::optional<BlockCandidates> found;
    };
    // By first number, so that the first entry is the next block in order.
    std::map<WideValue, Handed> inFlight_;
};
