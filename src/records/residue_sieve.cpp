#include "records/residue_sieve.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <string>

// A residue with its offset and number of odd steps as one word that sorts
// those of the same offset and j side by side, the smallest residue first:
// offset (below 3^k, as T(x) + 1 <= 3/2 * (x + 1)), j, residue. For k <= 22
// that is at most 35 + 5 + 22 bits.
struct ResidueSieve::JoinKey {
    std::uint64_t word;
};

ResidueSieve::ResidueSieve(unsigned bits) : bits_(bits) {
    if (bits < 1 || bits > kLargestBits) {
        throw ERangeError("No sieve over the residues mod 2^" + std::to_string(bits));
    }
    std::vector<JoinKey> keys;
    keys.reserve(Modulus());
    WalkResiduePaths(bits_, [this, &keys](const ResiduePath& path) {
        keys.push_back({(path.offset << (bits_ + 5)) | (std::uint64_t{path.odd} << bits_) | path.residue});
    });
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
