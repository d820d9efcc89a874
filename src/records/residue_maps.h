#pragma once

#include "records/residue_paths.h"

#include <array>
#include <cstdint>
#include <vector>

// The map of every residue mod 2^k (k <= 32, residue_paths.h) from two
// tables of at most 2^16 words: r = h * 2^16 + l, l's map takes n = a * 2^k +
// r to 3^i * (a * 2^(k - 16) + h) + d after 16 steps; that is (3^i * a + Y) *
// 2^(k - 16) + y with Y * 2^(k - 16) + y = 3^i * h + d, and the map of y over
// the last k - 16 steps gives 3^(i + i') * a + 3^(i') * Y + d'. Every value
// stays below 3^16 * 2^16 * 2 and 3^32, within 64 bits.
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
    // A piece's map in one word: the offset, below 3^16 < 2^26, and above it
    // the odd steps j, whose 3^j comes from a table.
    static constexpr unsigned kOffsetBits = 26;
    static constexpr std::array<std::uint64_t, 17> kPowersOfThree = [] {
        std::array<std::uint64_t, 17> powers{};
        powers[0] = 1;
        for (std::size_t j = 1; j < powers.size(); ++j) powers[j] = 3 * powers[j - 1];
        return powers;
    }();

    static Piece PieceOf(const std::vector<std::uint32_t>& words, std::uint64_t residue, unsigned bits) noexcept {
        const std::uint32_t word = words[residue];
        const unsigned odd = word >> kOffsetBits;
        return {kPowersOfThree[odd], word & ((std::uint32_t{1} << kOffsetBits) - 1), bits + odd};
    }
    static std::vector<std::uint32_t> WordsOver(unsigned bits);

    unsigned lowBits_;
    unsigned highBits_;
    std::uint64_t lowMask_;
    std::uint64_t highMask_;
    std::vector<std::uint32_t> low_;
    std::vector<std::uint32_t> high_;
};
