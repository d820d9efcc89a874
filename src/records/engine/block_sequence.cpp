/*
 * Computes blocks from their index alone, without storing any.
 */
#include "records/engine/block_sequence.h"

#include "platform/rtl/exceptions.h"

BlockSequence::BlockSequence(WideValue first, WideValue limit, std::uint64_t blockSize)
    : first_(first), limit_(limit), blockSize_(blockSize) {
    if (blockSize == 0) throw ERangeError("Blocks of no numbers");
    // For 1 .. 25 in tens, 24 / 10 + 1 gives 3 blocks.
    count_ = first > limit ? 0 : (limit - first) / blockSize + 1;
}

std::optional<Block> BlockSequence::At(WideValue index) const noexcept {
    if (index >= count_) return std::nullopt;
    const WideValue begin = first_ + index * blockSize_;
    // Compares the distance left, since begin + blockSize could wrap near 2^128 - 1; above, the
    // last block is 21 .. 25.
    const WideValue end = (limit_ - begin < blockSize_) ? limit_ : begin + blockSize_ - 1;
    return Block{begin, end};
}
