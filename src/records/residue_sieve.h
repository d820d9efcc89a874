#pragma once

#include "compute/wide_value.h"

#include <cstdint>
#include <vector>

// The numbers n = a * 2^k + r with a >= 1 seen through their residue r mod 2^k:
// the first k steps of x -> x / 2 (even) and x -> (3x + 1) / 2 (odd) depend on
// r alone, and after them n has become multiplier * a + offset, where the
// multiplier is 3^j for the j odd steps among the k.
struct ResidueMap {
    std::uint64_t multiplier;
    std::uint64_t offset;
    std::uint32_t residue;
    // Steps of the ordinary rule the k steps stand for: k + j.
    std::uint32_t steps;
};

// A residue kept for the peak search, with a bound on every value the first k
// steps pass through (3x + 1 included): at most climbPerA * a + climbBase.
struct PeakResidue {
    ResidueMap map;
    WideValue climbPerA;
    WideValue climbBase;
    // True when every n of the residue falls below itself within the k steps.
    bool fallsBelowItself;
};

// The sieve over residues mod 2^k, built once and shared read-only.
class ResidueSieve {
public:
    explicit ResidueSieve(unsigned bits);

    unsigned Bits() const noexcept { return bits_; }
    std::uint64_t Modulus() const noexcept { return std::uint64_t{1} << bits_; }

    // The residues whose numbers may take more steps than every smaller one
    // (a >= 1), in increasing order.
    const std::vector<ResidueMap>& StepsResidues() const noexcept { return stepsResidues_; }
    // The odd residues, in increasing order, for the peak search.
    const std::vector<PeakResidue>& PeakResidues() const noexcept { return peakResidues_; }
    // Bounds of climbPerA and climbBase over the residues that fall below
    // themselves, so that a block can drop them all at once.
    WideValue LargestFallingClimbPerA() const noexcept { return largestFallingClimbPerA_; }
    WideValue LargestFallingClimbBase() const noexcept { return largestFallingClimbBase_; }

private:
    unsigned bits_;
    std::vector<ResidueMap> stepsResidues_;
    std::vector<PeakResidue> peakResidues_;
    WideValue largestFallingClimbPerA_ = 0;
    WideValue largestFallingClimbBase_ = 0;
};
