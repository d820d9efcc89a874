#pragma once

#include "compute/wide_value.h"
#include "records/residues/powers_of_three.h"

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

    Jump For(std::uint64_t lowBits) const noexcept { return At(jumps_.data(), lowBits); }

    // The same from the table's words, which a loop keeps in a register
    // where it would reload them through the table.
    const std::uint32_t* Words() const noexcept { return jumps_.data(); }
    static Jump At(const std::uint32_t* words, std::uint64_t lowBits) noexcept {
        const std::uint32_t packed = words[lowBits & kMask];
        const unsigned odd = packed >> kOffsetBits;
        // j <= 16, so 3^j fits the word.
        return {static_cast<std::uint32_t>(kPowersOfThree[odd]), packed & kOffsetMask, kBits + odd};
    }

private:
    // A jump in one word, so that the table (256 KiB) stays in the core's
    // second-level cache: the offset, below 3^16 < 2^26, and above it the
    // number of odd steps j, whose 3^j comes from the powers' table.
    static constexpr unsigned kOffsetBits = 26;
    static constexpr std::uint32_t kOffsetMask = (std::uint32_t{1} << kOffsetBits) - 1;
    static constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
    std::vector<std::uint32_t> jumps_;
};
