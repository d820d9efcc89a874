#pragma once

#include "compute/wide_value.h"
#include "records/residues/powers_of_three.h"
#include "records/residues/residue_maps.h"

#include <cstdint>
#include <vector>

// Sixteen steps at once: x = a * 2^16 + r becomes multiplier * a + offset after
// 16 steps of x -> x / 2, x -> (3x + 1) / 2, which stand for `steps` steps of
// the ordinary rule (16 plus the odd ones): r's map over residues mod 2^16
// (residue_paths.h), a word each (map_words). The a * 2^16 part stays even for
// the 16 steps, so r alone decides each parity. Valid for a >= 1, where no
// value on the way is 1.
class JumpTable {
public:
    static constexpr unsigned kBits = map_words::kLargestBits;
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
        const std::uint32_t word = words[lowBits & kMask];
        const unsigned odd = map_words::OddSteps(word);
        // j <= 16, so 3^j fits the word.
        return {static_cast<std::uint32_t>(kPowersOfThree[odd]), map_words::Offset(word),
                kBits + odd};
    }

private:
    static constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
    std::vector<std::uint32_t> jumps_;
};
