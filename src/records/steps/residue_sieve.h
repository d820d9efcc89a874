#pragma once

#include "records/residues/residue_maps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The sieve over residues mod 2^k for the steps records: the odd residues r
// whose numbers a * 2^k + r (a >= 1) may take more steps than every smaller
// number, the others sharing their steps with a smaller one
// (residue_sieve.cpp). Built once and shared read-only; two bytes a residue
// kept, about 0.08 * 2^k of them at k = 30.
class ResidueSieve {
public:
    // 1 <= bits <= kLargestBits, else ERangeError.
    explicit ResidueSieve(unsigned bits);
    // A residue fits 32 bits, and its offset after the k steps (below 3^k)
    // 64 bits.
    static constexpr unsigned kLargestBits = 32;

    unsigned Bits() const noexcept { return bits_; }
    std::uint64_t Modulus() const noexcept { return std::uint64_t{1} << bits_; }
    // Where the k steps take each residue's numbers.
    const ResidueMaps& Maps() const noexcept { return maps_; }
    std::uint64_t KeptCount() const noexcept { return lowBits_.size(); }
    std::uint64_t Bytes() const noexcept {
        return lowBits_.size() * sizeof(std::uint16_t) + bucketStarts_.size() * sizeof(std::uint32_t);
    }

    // Calls visit(residue) for each kept residue of low .. high (below the
    // modulus), in increasing order.
    template <class Visit>
    void ForEachKept(std::uint64_t low, std::uint64_t high, Visit visit) const {
        for (std::uint64_t bucket = low >> kBucketBits; bucket <= high >> kBucketBits; ++bucket) {
            const std::uint64_t base = bucket << kBucketBits;
            const std::uint16_t* i = lowBits_.data() + bucketStarts_[bucket];
            const std::uint16_t* end = lowBits_.data() + bucketStarts_[bucket + 1];
            // Only the first and last buckets are cut.
            if (base < low) i = std::lower_bound(i, end, static_cast<std::uint16_t>(low - base));
            if (base + kBucketMask > high) end = std::upper_bound(i, end, static_cast<std::uint16_t>(high - base));
            for (; i != end; ++i) visit(base + *i);
        }
    }

private:
    // The kept residues, grouped by their bits above the lowest 16: a bucket's
    // first index in lowBits_, and the low 16 bits of each.
    static constexpr unsigned kBucketBits = 16;
    static constexpr std::uint64_t kBucketMask = (std::uint64_t{1} << kBucketBits) - 1;

    void Keep(std::uint64_t residue);

    unsigned bits_;
    ResidueMaps maps_;
    std::vector<std::uint32_t> bucketStarts_;
    std::vector<std::uint16_t> lowBits_;
};
