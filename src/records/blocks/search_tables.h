#pragma once

#include "records/convergence/glide_sieve.h"
#include "records/steps/steps_tables.h"
#include "records/values/record_kinds.h"

#include <algorithm>
#include <cstdint>
#include <future>

// The read-only tables every searcher shares: the sieve over residues, the
// steps of the small numbers where trajectories end and the jumps that take
// a trajectory down to them, for the steps; the glide sieve for the
// convergence check every search makes. Built once, before the workers start.
struct SearchTables {
    // The largest sizes, for searches of 2^40 numbers and more: the sieve
    // (170 MB, built in about 25 s) leaves 5.3 % of the numbers to follow;
    // each bit more would keep some 4.5 % fewer residues and double the
    // building.
    static constexpr unsigned kSieveBits = 30;
    static constexpr unsigned kSmallNumbersBits = 24;
    // 0.9 GiB, built in about 20 s, for searches of 2^41 numbers and more
    // (ten minutes and more of a thread's work): at 2^60 it follows 0.53 %
    // of the numbers; two bits fewer would follow a quarter more, and the
    // check would take some tenth to a third longer.
    static constexpr unsigned kGlideSieveBits = 32;

    SmallNumbersTable smallNumbers;
    ResidueSieve sieve;
    JumpTable jumps;
    GlideSieve glides;

    // The steps search's share of them.
    StepsTables Steps() const noexcept { return {smallNumbers, sieve, jumps}; }

    SearchTables() : SearchTables(kSieveBits, kSmallNumbersBits) {}
    // Tables no larger than a search of `kinds` over `numbers` numbers (its
    // limit, for a search from 1) repays: the steps sieve's building takes
    // about 20 ns a residue, so 2^k residues for 2^(k + 10) numbers, and
    // the glide sieve's stays a few hundredths of its search. A search
    // without the steps takes their smallest tables, built in a few
    // milliseconds.
    explicit SearchTables(WideValue numbers, const RecordKinds& kinds = {});
    // smallNumbersBits must be at least JumpTable::kBits (no jump starts
    // below 2^16); it need not reach sieveBits, as the numbers below
    // 2^sieveBits are followed one by one down to the table like any other
    // (the defaults, 30 and 24, do so). The glide sieve takes glideSieveBits,
    // or when not given two bits more than the residue sieve, within its own
    // bounds.
    SearchTables(unsigned sieveBits, unsigned smallNumbersBits, unsigned glideSieveBits = 0);

private:
    static unsigned SieveBitsFor(WideValue numbers);
    static unsigned GlideSieveBitsFor(WideValue numbers);
    SearchTables(std::future<ResidueSieve> sieveBeingBuilt, std::future<GlideSieve> glidesBeingBuilt,
                 unsigned smallNumbersBits);
};
