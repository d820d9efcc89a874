#pragma once

#include "records/steps/jump_table.h"
#include "records/steps/residue_sieve.h"
#include "records/steps/small_numbers_table.h"

// The read-only tables the steps search reads: the sieve over residues, the
// jumps down and the small numbers' steps where trajectories end. They live
// in the search's tables (blocks/search_tables.h), shared by every searcher.
struct StepsTables {
    const SmallNumbersTable& smallNumbers;
    const ResidueSieve& sieve;
    const JumpTable& jumps;
};
