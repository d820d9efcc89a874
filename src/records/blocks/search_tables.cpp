#include "records/blocks/search_tables.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <bit>
#include <future>

namespace {

// The steps' smallest tables, for a search without them.
constexpr unsigned kLeastSieveBits = 14;
// A glide sieve sized by the residue sieve's bits: 5.5 MiB, built in 0.07 s.
constexpr unsigned kDefaultGlideSieveBits = 24;

unsigned CheckedSieveBits(unsigned sieveBits, unsigned smallNumbersBits) {
    if (smallNumbersBits < JumpTable::kBits) {
        throw ERangeError("The small numbers' table must hold every number below 2^16");
    }
    return sieveBits;
}

}  // namespace

unsigned SearchTables::SieveBitsFor(WideValue numbers) {
    // 2^k about numbers / 2^10: a thousand numbers per residue at the least.
    const auto bits = static_cast<unsigned>(BitWidth(numbers));
    return std::clamp(bits > 10 ? bits - 10 : 0u, 14u, kSieveBits);
}

unsigned SearchTables::GlideSieveBitsFor(WideValue numbers) {
    // 2^k about numbers / 2^10: its build (about 20 s at 2^32, half of it
    // for each bit less) a small part of a search of 3 * 10^9 numbers a second.
    const auto bits = static_cast<unsigned>(BitWidth(numbers));
    return std::clamp(bits > 10 ? bits - 10 : 0u, GlideSieve::kSmallestBits, kGlideSieveBits);
}

SearchTables::SearchTables(WideValue numbers, const RecordKinds& kinds)
    : SearchTables(kinds.steps ? SieveBitsFor(numbers) : kLeastSieveBits,
                   kinds.steps ? std::min(SieveBitsFor(numbers) + 2, kSmallNumbersBits) : JumpTable::kBits,
                   GlideSieveBitsFor(numbers)) {}

// The sieves are built on threads of their own while this one fills the table.
SearchTables::SearchTables(unsigned sieveBits, unsigned smallNumbersBits, unsigned glideSieveBits)
    : SearchTables(std::async(std::launch::async,
                              [bits = CheckedSieveBits(sieveBits, smallNumbersBits)] {
                                  return ResidueSieve(bits);
                              }),
                   std::async(std::launch::async,
                              [bits = glideSieveBits != 0
                                          ? glideSieveBits
                                          : std::clamp(sieveBits + 2, GlideSieve::kSmallestBits,
                                                       kDefaultGlideSieveBits)] { return GlideSieve(bits); }),
                   smallNumbersBits) {}

SearchTables::SearchTables(std::future<ResidueSieve> sieveBeingBuilt,
                           std::future<GlideSieve> glidesBeingBuilt, unsigned smallNumbersBits)
    : smallNumbers(smallNumbersBits), sieve(sieveBeingBuilt.get()), glides(glidesBeingBuilt.get()) {}
