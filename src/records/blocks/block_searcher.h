#pragma once

#include "records/blocks/search_tables.h"
#include "records/convergence/convergence_searcher.h"
#include "records/steps/steps_searcher.h"
#include "records/values/block_assignment.h"
#include "records/values/record_candidate.h"

// Searches a block for the records of the kinds its assignment asks: the
// convergence check, which every search makes, proves that each number
// falls below itself, gives the checksum and the peak and glide candidates;
// the steps search adds the steps candidates. Each candidate comes with all
// its figures, whichever kind it may set. One per worker thread; the tables
// are shared and never written.
class BlockSearcher {
public:
    explicit BlockSearcher(const SearchTables& tables) : steps_(tables.Steps()), convergence_(tables.glides) {}

    // The block lies within 1 .. 2^128 - 1; ERangeError for one that begins
    // at 0 or ends before it begins.
    BlockCandidates Search(const BlockAssignment& assignment);
    // The block's candidates from a convergence check made elsewhere (on a
    // device), with the steps search's added when the assignment asks.
    BlockCandidates WithSteps(const BlockAssignment& assignment, ConvergenceFindings checked);

private:
    StepsSearcher steps_;
    ConvergenceSearcher convergence_;
};
