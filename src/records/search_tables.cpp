#include "records/search_tables.h"

#include "platform/rtl/exceptions.h"

namespace {

unsigned CheckedSieveBits(unsigned sieveBits, unsigned smallNumbersBits) {
    if (sieveBits > smallNumbersBits) {
        throw ERangeError("The small numbers' table must hold every number below the sieve's modulus");
    }
    return sieveBits;
}

}  // namespace

SearchTables::SearchTables(unsigned sieveBits, unsigned smallNumbersBits)
    : sieve(CheckedSieveBits(sieveBits, smallNumbersBits)), smallNumbers(smallNumbersBits) {}
