#pragma once

#include "records/values/block.h"

#include <cstdint>
#include <optional>

// Cuts first .. limit into blocks in order: block i begins at
// first + i * blockSize, the last one ends at limit.
class BlockSequence {
public:
    // A size that keeps a block to a fraction of a second on one core, so that
    // a stop is prompt and the threads share the work evenly.
    static constexpr std::uint64_t kDefaultBlockSize = std::uint64_t{1} << 24;

    BlockSequence(WideValue first, WideValue limit, std::uint64_t blockSize = kDefaultBlockSize);

    WideValue Count() const noexcept { return count_; }
    // Block `index`, or nothing past the last.
    std::optional<Block> At(WideValue index) const noexcept;

private:
    WideValue first_;
    WideValue limit_;
    std::uint64_t blockSize_;
    WideValue count_;
};
