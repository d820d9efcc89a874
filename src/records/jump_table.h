#pragma once

#include "compute/wide_value.h"

#include <array>
#include <cstdint>
#include <vector>

// Sixteen steps at once: x = a * 2^16 + r becomes multiplier * a + offset after
// 16 steps of x -> x / 2, x -> (3x + 1) / 2, which stand for `steps` steps of
// the ordinary rule (16 plus the odd ones): r's map over residues mod 2^16
// (residue_paths.h). Valid for a >= 1, where no value on the way is 1.
class JumpTable {
public:
    static constexpr unsigned kBits = 16;
    struct Jump {
        std::uint32_t multiplier;
        std::uint32_t offset;
        std::uint32_t steps;
    };

    JumpTable();

    const Jump& For(std::uint64_t lowBits) const noexcept { return jumps_[lowBits & kMask]; }

private:
    static constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
    std::vector<Jump> jumps_;
};
