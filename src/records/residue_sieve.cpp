#include "records/residue_sieve.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

namespace {

// The k steps of n = a * 2^k + r, written as the value a-coefficient * a +
// constant at each step. While fewer than k steps are taken the a-part is a
// multiple of 2, so the constant's parity is the value's: r alone decides
// every step.
struct ResiduePath {
    ResidueMap map;
    PeakResidue peak;
};

WideValue Larger(WideValue a, WideValue b) {
    return a > b ? a : b;
}

ResiduePath FollowResidue(std::uint32_t r, unsigned bits) {
    // Value at step t: coefficient * a + constant, coefficient = 3^j * 2^(k - t).
    WideValue coefficient = WideValue{1} << bits;
    WideValue constant = r;
    std::uint32_t steps = 0;
    std::uint64_t multiplier = 1;
    PeakResidue peak{};
    peak.climbPerA = coefficient;
    peak.climbBase = constant;
    const WideValue nCoefficient = coefficient;
    for (unsigned t = 0; t < bits; ++t) {
        if (constant % 2 == 1) {
            // 3x + 1 is passed on the way and is the step's highest value.
            coefficient *= 3;
            constant = 3 * constant + 1;
            peak.climbPerA = Larger(peak.climbPerA, coefficient);
            peak.climbBase = Larger(peak.climbBase, constant);
            multiplier *= 3;
            ++steps;
        }
        coefficient /= 2;
        constant /= 2;
        ++steps;
        // Below n = 2^k * a + r for every a >= 1: the coefficient is smaller
        // than 2^k (so the gap only grows with a) and the value is below n at a = 1.
        if (coefficient < nCoefficient && coefficient + constant < nCoefficient + r) {
            peak.fallsBelowItself = true;
        }
    }
    ResiduePath path;
    path.map = {multiplier, static_cast<std::uint64_t>(constant), r, steps};
    peak.map = path.map;
    path.peak = peak;
    return path;
}

}  // namespace

ResidueSieve::ResidueSieve(unsigned bits) : bits_(bits) {
    // 3^k must fit the 64-bit multiplier, the residues 32 bits.
    if (bits < 1 || bits > 32) throw ERangeError("No sieve over the residues mod 2^" + std::to_string(bits));
    std::vector<ResidueMap> all;
    all.reserve(Modulus());
    for (std::uint64_t r = 0; r < Modulus(); ++r) {
        const ResiduePath path = FollowResidue(static_cast<std::uint32_t>(r), bits);
        all.push_back(path.map);
        if (r % 2 == 1) {
            peakResidues_.push_back(path.peak);
            if (path.peak.fallsBelowItself) {
                largestFallingClimbPerA_ = Larger(largestFallingClimbPerA_, path.peak.climbPerA);
                largestFallingClimbBase_ = Larger(largestFallingClimbBase_, path.peak.climbBase);
            }
        }
    }
    // Residues whose paths join. If r1 < r2 leave the k steps with the same
    // number of odd steps j and the same offset, then for every a >= 1 the
    // numbers a * 2^k + r1 < a * 2^k + r2 both reach 3^j * a + offset after
    // k + j ordinary steps, none of which reaches 1 (each value before is at
    // least 2^(k - t) * 3^j * a >= 2, and a 3x + 1 is at least 4), and go on
    // alike: the larger takes exactly as many steps as the smaller, so it never
    // takes more than every smaller number. Example: 8a + 4 and 8a + 5 both
    // reach 3a + 2 after three of these steps, one of them odd. Only the
    // smallest residue of each joined group is kept.
    std::sort(all.begin(), all.end(), [](const ResidueMap& x, const ResidueMap& y) {
        if (x.multiplier != y.multiplier) return x.multiplier < y.multiplier;
        if (x.offset != y.offset) return x.offset < y.offset;
        return x.residue < y.residue;
    });
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool joinsSmaller = i > 0 && all[i].multiplier == all[i - 1].multiplier &&
                                  all[i].offset == all[i - 1].offset;
        if (!joinsSmaller) stepsResidues_.push_back(all[i]);
    }
    std::sort(stepsResidues_.begin(), stepsResidues_.end(),
              [](const ResidueMap& x, const ResidueMap& y) { return x.residue < y.residue; });
}
