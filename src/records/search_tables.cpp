#include "records/search_tables.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <bit>
#include <future>

namespace {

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

// The sieve is built on a thread of its own while this one fills the table.
SearchTables::SearchTables(unsigned sieveBits, unsigned smallNumbersBits)
    : SearchTables(std::async(std::launch::async,
                              [bits = CheckedSieveBits(sieveBits, smallNumbersBits)] {
                                  return ResidueSieve(bits);
                              }),
                   smallNumbersBits) {}

SearchTables::SearchTables(std::future<ResidueSieve> sieveBeingBuilt, unsigned smallNumbersBits)
    : smallNumbers(smallNumbersBits), sieve(sieveBeingBuilt.get()) {}
