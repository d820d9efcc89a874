#pragma once

#include "records/convergence/glide_jump_table.h"
#include "records/residues/powers_of_three.h"
#include "records/residues/residue_paths.h"
#include "records/residues/three_squared_sieve.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// A residue r mod 2^k whose numbers n = a * 2^k + r (a >= 1) are not all
// seen to fall below themselves within k steps of x -> x / 2 (even) and
// x -> (3x + 1) / 2 (odd): their trajectories must be followed.
struct FollowedResidue {
    // After the k steps n has become 3^odd * a + offset, none of its values
    // below n yet: k + odd steps of the ordinary rule (each 3x + 1 and each
    // halving one).
    std::uint64_t offset;
    std::uint32_t residue;
    std::uint8_t odd;
};

// A bound on every value n = a * 2^k + r passes on a stretch of its
// trajectory (3x + 1 included): at most perA * a + base.
struct ClimbBound {
    std::uint64_t perA = 0;
    std::uint64_t base = 0;
};

// The residues mod 2^k sorted by how their numbers fall below themselves,
// built once and shared read-only. For a residue whose every number n >= 2^k
// falls below n at the same step of the first k, that step is n's glide
// (the ordinary steps until its trajectory first falls below n), the same
// for the whole residue; the others are followed.
class GlideSieve {
public:
    // kSmallestBits <= bits <= kLargestBits; the followed numbers then go on
    // by a GlideJumpTable of kJumpBits.
    explicit GlideSieve(unsigned bits);
    // The floor is a choice, not a need: a smaller sieve leaves too many
    // numbers to follow to repay even a small table (every argument the
    // search leans on holds for any k >= 1: the 3^2 rule fails only at
    // n = 2, below every 2^k it meets). Past 2^32 a residue would not fit
    // its 32 bits, nor would the proof that every path falls or none does
    // (glide_sieve.cpp) hold unchecked, and the tables (16 bytes for each
    // followed residue, 0.96 % of them at 2^32 before the 3^2 rule, and
    // nine sums for every 2^10) take some 0.9 GiB.
    static constexpr unsigned kSmallestBits = 8;
    static constexpr unsigned kLargestBits = 32;
    // 2^10 jumps take 16 KiB and their fall points 32 KiB; past 2^10 a fall
    // point's figures outgrow their 16 bits (and 2^12 jumps, before there
    // were fall points, were no faster: convergence_benchmark).
    static constexpr unsigned kJumpBits = 10;

    unsigned Bits() const noexcept { return bits_; }
    std::uint64_t Modulus() const noexcept { return std::uint64_t{1} << bits_; }

    // The glide every n >= 2^k of the residue has, or 0 for a followed one:
    // walked again, a step or a few for most residues.
    unsigned DeterminedGlide(std::uint64_t residue) const noexcept;
    // The longest of those glides.
    unsigned LongestDeterminedGlide() const noexcept { return longestDeterminedGlide_; }
    // Bounds every value the numbers of the determined residues pass before
    // they fall below themselves, n included.
    ClimbBound DeterminedClimb() const noexcept { return determinedClimb_; }

    // By residue mod 9, and within each class in increasing order of residue.
    const std::vector<FollowedResidue>& Followed() const noexcept { return followed_; }
    // Those of one class mod 9: the 3^2 sieve keeps or drops a whole class
    // of the numbers of one a.
    std::span<const FollowedResidue> FollowedOfClass(unsigned mod9) const noexcept {
        return {followed_.data() + classBegins_[mod9], followed_.data() + classBegins_[mod9 + 1]};
    }
    // Those of the class with residues in low .. high.
    std::span<const FollowedResidue> FollowedOfClass(unsigned mod9, std::uint64_t low,
                                                     std::uint64_t high) const noexcept;
    // 3^j for j up to k.
    static std::uint64_t PowerOfThree(unsigned j) noexcept { return kPowersOfThree[j]; }
    // The largest multiplier and offset among the followed residues, and a
    // bound on every value their numbers pass on the k steps they jump.
    std::uint64_t LargestMultiplier() const noexcept { return largestMultiplier_; }
    std::uint64_t LargestOffset() const noexcept { return largestOffset_; }
    ClimbBound FollowedClimb() const noexcept { return followedClimb_; }
    // How the followed numbers go on past the k steps.
    const GlideJumpTable& Jumps() const noexcept { return jumps_; }

    // The sum of the determined glides of the residues in first .. last
    // (both below 2^k) whose number a * 2^k + residue (a * 2^k = base9 mod
    // 9) is one the 3^2 sieve leaves (ThreeSquaredKeeps), mod 2^64.
    std::uint64_t DeterminedGlideSum(std::uint64_t first, std::uint64_t last,
                                     unsigned base9) const noexcept;

    // Bytes the tables take.
    std::uint64_t MemoryBytes() const noexcept;

private:
    // Sorts every residue into determined and followed.
    void WalkResidues();
    void AddDetermined(const ResiduePath& path, ClimbBound climb);
    void AddFollowed(const ResiduePath& path, ClimbBound climb);
    void SortFollowed();
    void SumByChunks();
    void AddToChunks(std::uint64_t residue, std::uint64_t stride, unsigned glide);
    std::uint64_t ClassSumBelow(std::uint64_t end, unsigned base9) const noexcept;

    unsigned bits_;
    unsigned longestDeterminedGlide_ = 0;
    ClimbBound determinedClimb_;
    std::vector<FollowedResidue> followed_;
    // Where each class mod 9 begins in followed_, and the end.
    std::array<std::size_t, 10> classBegins_{};
    std::uint64_t largestMultiplier_ = 0;
    std::uint64_t largestOffset_ = 0;
    ClimbBound followedClimb_;
    GlideJumpTable jumps_;
    // Per chunk of 2^kChunkBits residues, the determined glides below its
    // start summed by residue mod 9; within a chunk the glides are walked
    // again, only at a block's unaligned ends.
    static constexpr unsigned kChunkBits = 10;
    // A sieve smaller than a chunk is one chunk.
    unsigned ChunkBits() const noexcept { return bits_ < kChunkBits ? bits_ : kChunkBits; }
    std::vector<std::array<std::uint64_t, 9>> chunkSums_;
};
