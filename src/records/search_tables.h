#pragma once

#include "records/glide_sieve.h"
#include "records/jump_table.h"
#include "records/residue_sieve.h"
#include "records/small_numbers_table.h"

#include <algorithm>
#include <cstdint>
#include <future>

// The read-only tables every searcher shares: the sieve over residues, the
// steps of the small numbers where trajectories end and the jumps that take
// a trajectory down to them, for the steps; the glide sieve for the
// convergence check every search makes. Built once, before the workers start.
struct SearchTables {
    // The largest sizes, for searches past 2^32: under 100 MB, built in about
    // a second; a larger sieve drops little more and takes longer to build.
    static constexpr unsigned kSieveBits = 22;
    static constexpr unsigned kSmallNumbersBits = 24;
    // 43 MiB, built in 0.3 s.
    static constexpr unsigned kGlideSieveBits = 24;

    SmallNumbersTable smallNumbers;
    ResidueSieve sieve;
    JumpTable jumps;
    GlideSieve glides;

    SearchTables() : SearchTables(kSieveBits, kSmallNumbersBits) {}
    // Tables no larger than a search up to `limit` repays: building the full
    // ones takes about a second, a search to 10^8 not much more.
    explicit SearchTables(WideValue limit)
        : SearchTables(SieveBitsFor(limit), std::min(SieveBitsFor(limit) + 2, kSmallNumbersBits)) {}
    // smallNumbersBits must be at least sieveBits (the numbers below
    // 2^sieveBits take their steps from the table) and JumpTable::kBits (no
    // jump starts below 2^16). The glide sieve takes two bits more than the
    // residue sieve, within its own bounds.
    SearchTables(unsigned sieveBits, unsigned smallNumbersBits);

private:
    static unsigned SieveBitsFor(WideValue limit);
    static unsigned GlideSieveBitsFor(unsigned sieveBits);
    SearchTables(std::future<ResidueSieve> sieveBeingBuilt, std::future<GlideSieve> glidesBeingBuilt,
                 unsigned smallNumbersBits);
};
