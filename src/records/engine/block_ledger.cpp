/*
 * Keeps each block from HandOut until TakeNextInOrder, with Complete filling in its candidates in
 * between.
 */
#include "records/engine/block_ledger.h"

#include "platform/rtl/exceptions.h"

#include <string>
#include <utility>

// A bound of 0 would let no block out at all, so it becomes 1.
BlockLedger::BlockLedger(const BlockSequence& blocks, std::size_t mostInFlight)
    : blocks_(blocks), mostInFlight_(mostInFlight == 0 ? 1 : mostInFlight) {}

std::optional<Block> BlockLedger::HandOut() {
    // Answered blocks still waiting for their turn count too; only TakeNextInOrder frees a place.
    if (inFlight_.size() >= mostInFlight_) return std::nullopt;
    const std::optional<Block> block = blocks_.At(nextIndex_);
    if (!block) return std::nullopt;
    ++nextIndex_;
    inFlight_.emplace(block->first, Handed{*block, std::nullopt});
    return block;
}

void BlockLedger::Complete(BlockCandidates found) {
    const auto entry = inFlight_.find(found.block.first);
    // The key is only the first number, so the whole block is compared as well.
    if (entry == inFlight_.end() || entry->second.block != found.block || entry->second.found) {
        throw ERangeError("candidates of the block " + DecimalText(found.block.first) + " .. " +
                          DecimalText(found.block.last) + ", which is not being searched");
    }
    entry->second.found = std::move(found);
}

std::optional<BlockCandidates> BlockLedger::TakeNextInOrder() {
    // If 11 .. 20 is answered before 1 .. 10, nothing comes out until 1 .. 10 is in.
    if (inFlight_.empty() || !inFlight_.begin()->second.found) return std::nullopt;
    BlockCandidates found = std::move(*inFlight_.begin()->second.found);
    inFlight_.erase(inFlight_.begin());
    return found;
}
