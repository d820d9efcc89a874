#include "records/steps/residue_sieve.h"

#include "platform/rtl/exceptions.h"
#include "records/steps/join_window.h"

#include <algorithm>
#include <string>

// The sieve. A number n = a * 2^k + r (a >= 1) is, after k steps of
// x -> x / 2, x -> (3x + 1) / 2, the value 3^j * a + c, where j (the odd steps
// among them) and the offset c depend on r alone (residue_paths.h); the k
// steps stand for k + j steps of the ordinary rule, none of which reaches 1
// (each value before is at least 2^(k - t) * 3^j * a >= 2, and a 3x + 1 at
// least 4).
//
// Joined residues. If r1 < r2 have the same j and c, then for every a >= 1
// the numbers a * 2^k + r1 < a * 2^k + r2 both reach 3^j * a + c after the
// same k + j ordinary steps and go on alike: the larger takes exactly as many
// steps as the smaller, so it never takes more than every smaller number, and
// r2 is dropped. Only the smallest residue of each key (j, c) is kept, and of
// those the odd ones: an even number's steps come from its half
// (record_merger.h). Example: 8a + 4 and 8a + 5 both reach 3a + 2 after three
// steps, one of them odd.
//
// Where to look for the smaller residue. Say the odd steps are steps
// s_1 < ... < s_j of the k (counted from 0). Then 2^k * c = 3^j * r + E with
// E = sum over i of 3^(j - i) * 2^(s_i), and 3^j - 2^j <= E <= 2^(k - j) *
// (3^j - 2^j): each term grows with s_i, and s_i runs from i - 1 (the odd
// steps first) to k - j + i - 1 (the odd steps last); at the low end E =
// sum over i of 3^(j - i) * 2^(i - 1) = 3^j - 2^j (the geometric sum of
// ratio 2/3), at the high end 2^(k - j) times that. Two residues of the same
// key thus satisfy 3^j * (r2 - r1) = E1 - E2 < 2^(k - j) * 3^j: they lie less
// than 2^(k - j) apart. The residues are taken in increasing order and each
// key (j, c) is looked for among the last 2^(k - j) of those with j odd steps
// (join_window.h), which finds every join; a residue dropped has a smaller one
// of its very key, found there, whatever the bound.

namespace {

unsigned CheckedBits(unsigned bits) {
    if (bits < 1 || bits > ResidueSieve::kLargestBits) {
        throw ERangeError("No sieve over the residues mod 2^" + std::to_string(bits));
    }
    return bits;
}

}  // namespace

ResidueSieve::ResidueSieve(unsigned bits) : bits_(CheckedBits(bits)), maps_(bits) {
    std::vector<JoinWindow> windows;
    for (unsigned j = 0; j <= bits; ++j) windows.emplace_back(std::uint64_t{1} << (bits - j));
    bucketStarts_.reserve((Modulus() >> kBucketBits) + 2);
    // Past 2^20 fewer than 0.135 of the residues are kept: the rest of the
    // reservation is never touched, and no copy doubles the table.
    lowBits_.reserve(Modulus() / 1000 * 135);
    for (std::uint64_t r = 0; r < Modulus(); ++r) {
        if ((r & kBucketMask) == 0) bucketStarts_.push_back(static_cast<std::uint32_t>(lowBits_.size()));
        const ResidueMap map = maps_.Of(r);
        if (!windows[map.steps - bits].Joins(map.offset, r) && r % 2 == 1) Keep(r);
    }
    bucketStarts_.push_back(static_cast<std::uint32_t>(lowBits_.size()));
}

void ResidueSieve::Keep(std::uint64_t residue) {
    lowBits_.push_back(static_cast<std::uint16_t>(residue & kBucketMask));
}
