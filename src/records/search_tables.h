#pragma once

#include "records/jump_table.h"
#include "records/residue_sieve.h"
#include "records/small_numbers_table.h"

#include <future>

// The read-only tables every searcher shares: the sieve over residues, the
// steps of the small numbers where trajectories end and the jumps that take
// a trajectory down to them. Built once, before the workers start.
struct SearchTables {
    // Sizes chosen by measurement (benchmarks/records_tables.cpp): about 100 MB.
    static constexpr unsigned kSieveBits = 22;
    static constexpr unsigned kSmallNumbersBits = 24;

    SmallNumbersTable smallNumbers;
    ResidueSieve sieve;
    JumpTable jumps;

    SearchTables() : SearchTables(kSieveBits, kSmallNumbersBits) {}
    // smallNumbersBits must be at least sieveBits: the numbers below 2^sieveBits
    // take their steps from the table.
    SearchTables(unsigned sieveBits, unsigned smallNumbersBits);

private:
    SearchTables(std::future<ResidueSieve> sieveBeingBuilt, unsigned smallNumbersBits);
};
