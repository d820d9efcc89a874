#pragma once

#include "records/jump_table.h"
#include "records/residue_sieve.h"
#include "records/small_numbers_table.h"

#include <algorithm>
#include <cstdint>
#include <future>

// The read-only tables every searcher shares: the sieve over residues, the
// steps of the small numbers where trajectories end and the jumps that take
// a trajectory down to them. Built once, before the workers start.
struct SearchTables {
    // The largest sizes, for searches of 2^40 numbers and more: the sieve
    // (170 MB, built in about 25 s) leaves 5.3 % of the numbers to follow
    // where 2^22 left 7.7 %; each bit more keeps some 4.5 % fewer residues
    // and doubles the building.
    static constexpr unsigned kSieveBits = 30;
    static constexpr unsigned kSmallNumbersBits = 24;

    SmallNumbersTable smallNumbers;
    ResidueSieve sieve;
    JumpTable jumps;

    SearchTables() : SearchTables(kSieveBits, kSmallNumbersBits) {}
    // Tables no larger than a search of `numbers` numbers (its limit, for a
    // search from 1) repays: the sieve's building takes about 20 ns a residue,
    // so 2^k residues for 2^(k + 10) numbers.
    explicit SearchTables(WideValue numbers)
        : SearchTables(SieveBitsFor(numbers), std::min(SieveBitsFor(numbers) + 2, kSmallNumbersBits)) {}
    // smallNumbersBits must be at least sieveBits (the numbers below
    // 2^sieveBits take their steps from the table) and JumpTable::kBits (no
    // jump starts below 2^16).
    SearchTables(unsigned sieveBits, unsigned smallNumbersBits);

private:
    static unsigned SieveBitsFor(WideValue numbers);
    SearchTables(std::future<ResidueSieve> sieveBeingBuilt, unsigned smallNumbersBits);
};
