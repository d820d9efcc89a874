#pragma once

#include "records/residue_paths.h"

#include <cstdint>
#include <vector>

// A residue kept for the peak search, with a bound on every value the first k
// steps pass through (3x + 1 included): at most climbPerA * a + climbBase.
struct PeakResidue {
    ResidueMap map;
    std::uint64_t climbPerA;
    std::uint64_t climbBase;
};

// The sieve over residues mod 2^k, built once and shared read-only.
class ResidueSieve {
public:
    // 1 <= bits <= kLargestBits.
    explicit ResidueSieve(unsigned bits);
    // Every value the building meets then fits 64 bits, and a residue's
    // figures one word.
    static constexpr unsigned kLargestBits = 22;

    unsigned Bits() const noexcept { return bits_; }
    std::uint64_t Modulus() const noexcept { return std::uint64_t{1} << bits_; }

    // The residues whose numbers may take more steps than every smaller one
    // (a >= 1), in increasing order.
    const std::vector<ResidueMap>& StepsResidues() const noexcept { return stepsResidues_; }
    // The odd residues whose numbers do not all fall below themselves within
    // the k steps, in increasing order, for the peak search.
    const std::vector<PeakResidue>& RisingPeakResidues() const noexcept { return risingPeakResidues_; }
    // Bounds of climbPerA and climbBase over the odd residues left out of
    // RisingPeakResidues(): a block whose bound on the peak record is at
    // least the largest climb they allow drops them all at once.
    std::uint64_t LargestFallingClimbPerA() const noexcept { return largestFallingClimbPerA_; }
    std::uint64_t LargestFallingClimbBase() const noexcept { return largestFallingClimbBase_; }

    struct Climb;
    struct JoinKey;

private:
    Climb ClimbAfter(const ResiduePath& path, const ResiduePath& next, const Climb& climb);
    void AddResidue(const ResiduePath& path, const Climb& climb, std::vector<JoinKey>& keys);
    void KeepSmallestOfJoined(std::vector<JoinKey>& keys);

    unsigned bits_;
    std::vector<ResidueMap> stepsResidues_;
    std::vector<PeakResidue> risingPeakResidues_;
    std::uint64_t largestFallingClimbPerA_ = 0;
    std::uint64_t largestFallingClimbBase_ = 0;
};
