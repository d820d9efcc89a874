#pragma once

#include "compute/wide_value.h"

#include <cstdint>

// A run of consecutive numbers the search takes as one piece of work, both
// ends included. Numbers go up to 2^128 - 1; a block holds far fewer than
// 2^64 of them.
struct Block {
    WideValue first;
    WideValue last;

    std::uint64_t Size() const noexcept { return static_cast<std::uint64_t>(last - first + 1); }
    friend bool operator==(const Block&, const Block&) = default;
};
