#pragma once

#include "records/glide_sieve.h"
#include "records/jump_table.h"
#include "records/record_kinds.h"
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
    // 160 MiB, built in under a second, for searches of 2^36 numbers and
    // more: 2^28 would gain a fifth more at 2^60 but take 3 s to build, for
    // which a Ctrl+C would wait.
    static constexpr unsigned kGlideSieveBits = 26;

    SmallNumbersTable smallNumbers;
    ResidueSieve sieve;
    JumpTable jumps;
    GlideSieve glides;

    SearchTables() : SearchTables(kSieveBits, kSmallNumbersBits) {}
    // Tables no larger than a search of `kinds` up to `limit`, `span`
    // numbers long, repays: building the full steps tables takes about a
    // second, a search to 10^8 not much more; a search without the steps
    // takes their smallest tables, built in a few milliseconds. The glide
    // sieve grows with the span: its build stays a few hundredths of the
    // search.
    SearchTables(WideValue limit, const RecordKinds& kinds, WideValue span);
    explicit SearchTables(WideValue limit) : SearchTables(limit, RecordKinds{}, limit) {}
    // smallNumbersBits must be at least sieveBits (the numbers below
    // 2^sieveBits take their steps from the table) and JumpTable::kBits (no
    // jump starts below 2^16). The glide sieve takes glideSieveBits, or when
    // not given two bits more than the residue sieve, within its own bounds.
    SearchTables(unsigned sieveBits, unsigned smallNumbersBits, unsigned glideSieveBits = 0);

private:
    static unsigned SieveBitsFor(WideValue limit);
    static unsigned GlideSieveBitsFor(WideValue span);
    SearchTables(std::future<ResidueSieve> sieveBeingBuilt, std::future<GlideSieve> glidesBeingBuilt,
                 unsigned smallNumbersBits);
};
