#include "records/search_tables.h"

#include "platform/rtl/exceptions.h"

#include <future>

namespace {

unsigned CheckedSieveBits(unsigned sieveBits, unsigned smallNumbersBits) {
    if (sieveBits > smallNumbersBits) {
        throw ERangeError("The small numbers' table must hold every number below the sieve's modulus");
    }
    return sieveBits;
}

}  // namespace

// The sieve is built on a thread of its own while this one fills the table.
SearchTables::SearchTables(unsigned sieveBits, unsigned smallNumbersBits)
    : SearchTables(std::async(std::launch::async,
                              [bits = CheckedSieveBits(sieveBits, smallNumbersBits)] {
                                  return ResidueSieve(bits);
                              }),
                   smallNumbersBits) {}

SearchTables::SearchTables(std::future<ResidueSieve> sieveBeingBuilt, unsigned smallNumbersBits)
    : smallNumbers(smallNumbersBits), sieve(sieveBeingBuilt.get()) {}
