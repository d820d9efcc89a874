#include "records/residue_sieve.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

// Bounds on every value a residue's path has passed, as climbPerA * a +
// climbBase in terms of the final a (a_t = a * 2^(k - t) + (r >> t) and
// r >> t < 2^(k - t)), gathered until the path falls below its number.
struct ResidueSieve::Climb {
    std::uint64_t climbPerA = 0;
    std::uint64_t climbBase = 0;
    bool fallsBelowItself = false;
};

// A residue with its offset and number of odd steps as one word that sorts
// those of the same offset and j side by side, the smallest residue first:
// offset (below 3^k, as T(x) + 1 <= 3/2 * (x + 1)), j, residue. For k <= 22
// that is at most 35 + 5 + 22 bits.
struct ResidueSieve::JoinKey {
    std::uint64_t word;
};

// For k <= 22 every coefficient stays below 3^23 * 2^22 and every constant
// below 2^60, so 64 bits hold them.
ResidueSieve::Climb ResidueSieve::ClimbAfter(const ResiduePath& path, const ResiduePath& next,
                                             const Climb& climb) {
    Climb after = climb;
    const unsigned above = bits_ - path.t;  // a_t = a * 2^above + (r >> t)
    if (next.LastStepOdd(path) && !climb.fallsBelowItself) {
        // 3x + 1 = 2 * (3^(j+1) * a_(t+1) + c'), c' the next offset, is passed
        // on the way; a_(t+1) is at most a * 2^(above-1) + 2^(above-1) - 1.
        const std::uint64_t perA = next.multiplier << above;
        const std::uint64_t base =
            2 * next.multiplier * ((std::uint64_t{1} << (above - 1)) - 1) + 2 * next.offset;
        after.climbPerA = std::max(climb.climbPerA, perA);
        after.climbBase = std::max(climb.climbBase, base);
    }
    // Below n = a_(t+1) * 2^(t+1) + r_(t+1) for every a_(t+1) >= 1: the
    // value's coefficient is the smaller, and the value is below n at 1.
    const std::uint64_t power = std::uint64_t{1} << next.t;
    if (!after.fallsBelowItself && next.multiplier < power &&
        next.multiplier + next.offset < power + next.residue) {
        after.fallsBelowItself = true;
        largestFallingClimbPerA_ = std::max(largestFallingClimbPerA_, after.climbPerA);
        largestFallingClimbBase_ = std::max(largestFallingClimbBase_, after.climbBase);
    }
    return after;
}

void ResidueSieve::AddResidue(const ResiduePath& path, const Climb& climb,
                              std::vector<JoinKey>& keys) {
    keys.push_back({(path.offset << (bits_ + 5)) | (std::uint64_t{path.odd} << bits_) | path.residue});
    if (path.residue % 2 == 1 && !climb.fallsBelowItself) {
        risingPeakResidues_.push_back({path.Map(), climb.climbPerA, climb.climbBase});
    }
}

ResidueSieve::ResidueSieve(unsigned bits) : bits_(bits) {
    if (bits < 1 || bits > kLargestBits) {
        throw ERangeError("No sieve over the residues mod 2^" + std::to_string(bits));
    }
    std::vector<JoinKey> keys;
    keys.reserve(Modulus());
    // n itself: 2^k * a + r with r < 2^k.
    const Climb start{Modulus(), Modulus() - 1, false};
    auto carry = [this](const ResiduePath& path, const ResiduePath& next, const Climb& climb) {
        return ClimbAfter(path, next, climb);
    };
    auto visit = [this, &keys](const ResiduePath& path, const Climb& climb) {
        AddResidue(path, climb, keys);
    };
    WalkResiduePaths(bits_, ResiduePath{}, start, carry, visit);
    std::sort(risingPeakResidues_.begin(), risingPeakResidues_.end(),
              [](const PeakResidue& x, const PeakResidue& y) { return x.map.residue < y.map.residue; });
    KeepSmallestOfJoined(keys);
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
void ResidueSieve::KeepSmallestOfJoined(std::vector<JoinKey>& keys) {
    std::sort(keys.begin(), keys.end(), [](JoinKey x, JoinKey y) { return x.word < y.word; });
    const std::uint64_t residueMask = Modulus() - 1;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint64_t word = keys[i].word;
        const bool joinsSmaller = i > 0 && (word >> bits_) == (keys[i - 1].word >> bits_);
        const auto residue = static_cast<std::uint32_t>(word & residueMask);
        // Even numbers' steps come from their halves (record_merger.h).
        if (joinsSmaller || residue % 2 == 0) continue;
        const unsigned odd = static_cast<unsigned>((word >> bits_) & 31);
        std::uint64_t multiplier = 1;
        for (unsigned j = 0; j < odd; ++j) multiplier *= 3;
        stepsResidues_.push_back({multiplier, word >> (bits_ + 5), residue, bits_ + odd});
    }
    std::sort(stepsResidues_.begin(), stepsResidues_.end(),
              [](const ResidueMap& x, const ResidueMap& y) { return x.residue < y.residue; });
}
