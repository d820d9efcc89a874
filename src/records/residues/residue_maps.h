#pragma once

#include "records/residues/powers_of_three.h"
#include "records/residues/residue_paths.h"

#include <array>
#include <cstdint>
#include <vector>

// The map of a residue over at most 16 steps in one word, so that a table of
// 2^16 of them (256 KiB) stays in a core's second-level cache: the offset,
// below 3^16 < 2^26, and above it the odd steps j, whose 3^j comes from
// kPowersOfThree.
namespace map_words {

inline constexpr unsigned kLargestBits = 16;
inline constexpr unsigned kOffsetBits = 26;

// The words of every residue mod 2^bits (bits <= kLargestBits), by residue.
std::vector<std::uint32_t> Over(unsigned bits);

inline unsigned OddSteps(std::uint32_t word) noexcept {
    return word >> kOffsetBits;
}
inline std::uint32_t Offset(std::uint32_t word) noexcept {
    return word & ((std::uint32_t{1} << kOffsetBits) - 1);
}

}  // namespace map_words

// The map of every residue mod 2^k (k <= 32; the notation of README.md)
// from two tables of at most 2^16 words. Write r = r_hi * 2^16 + r_lo and
// n = a * 2^k + r = (a * 2^(k - 16) + r_hi) * 2^16 + r_lo: the low table's map
// of r_lo (j_lo odd steps, offset c_lo) takes n after 16 steps to
// 3^(j_lo) * (a * 2^(k - 16) + r_hi) + c_lo = 3^(j_lo) * a * 2^(k - 16) + v,
// v = 3^(j_lo) * r_hi + c_lo. With v = v_hi * 2^(k - 16) + v_lo that is
// (3^(j_lo) * a + v_hi) * 2^(k - 16) + v_lo, and the high table's map of v_lo
// over the last k - 16 steps (j_hi, c_hi) ends at 3^(j_lo + j_hi) * a +
// 3^(j_hi) * v_hi + c_hi: j = j_lo + j_hi, c = 3^(j_hi) * v_hi + c_hi. Every
// value stays below 3^16 * 2^16 * 2 and 3^32, within 64 bits.
class ResidueMaps {
public:
    // 1 <= bits <= 32.
    explicit ResidueMaps(unsigned bits);

    ResidueMap Of(std::uint64_t residue) const noexcept {
        const Piece first = PieceOf(low_, residue & lowMask_, lowBits_);
        if (highBits_ == 0) return {first.multiplier, first.offset, static_cast<std::uint32_t>(residue), first.steps};
        const std::uint64_t value = first.multiplier * (residue >> lowBits_) + first.offset;
        const Piece second = PieceOf(high_, value & highMask_, highBits_);
        return {first.multiplier * second.multiplier, second.multiplier * (value >> highBits_) + second.offset,
                static_cast<std::uint32_t>(residue), first.steps + second.steps};
    }

private:
    struct Piece {
        std::uint64_t multiplier;
        std::uint64_t offset;
        std::uint32_t steps;
    };

    static Piece PieceOf(const std::vector<std::uint32_t>& words, std::uint64_t residue, unsigned bits) noexcept {
        const std::uint32_t word = words[residue];
        const unsigned odd = map_words::OddSteps(word);
        return {kPowersOfThree[odd], map_words::Offset(word), bits + odd};
    }

    unsigned lowBits_;
    unsigned highBits_;
    std::uint64_t lowMask_;
    std::uint64_t highMask_;
    std::vector<std::uint32_t> low_;
    std::vector<std::uint32_t> high_;
};
