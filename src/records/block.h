#pragma once

#include <cstdint>

// A run of consecutive numbers the search takes as one piece of work, both
// ends included.
struct Block {
    std::uint64_t first;
    std::uint64_t last;

    std::uint64_t Size() const noexcept { return last - first + 1; }
    friend bool operator==(const Block&, const Block&) = default;
};
