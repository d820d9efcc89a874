#pragma once

#include "records/residue_paths.h"

#include <cstdint>
#include <vector>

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

    struct JoinKey;

private:
    void KeepSmallestOfJoined(std::vector<JoinKey>& keys);

    unsigned bits_;
    std::vector<ResidueMap> stepsResidues_;
};
