#pragma once

#include "records/block_assignment.h"
#include "records/block_searcher.h"
#include "records/convergence_searcher.h"
#include "records/record_candidate.h"
#include "records/search_tables.h"

// Searches a block for the records of the kinds its assignment asks: the
// convergence check, which every search makes, proves that each number
// falls below itself, gives the checksum and the peak and glide candidates;
// the steps search adds the steps candidates. Each candidate comes with all
// its figures, whichever kind it may set. One per worker thread; the tables
// are shared and never written.
class KindsSearcher {
public:
    explicit KindsSearcher(const SearchTables& tables) : steps_(tables), convergence_(tables.glides) {}

    // The block lies within 1 .. 2^128 - 1; ERangeError for one that begins
    // at 0 or ends before it begins.
    BlockCandidates Search(const BlockAssignment& assignment);

private:
    BlockSearcher steps_;
    ConvergenceSearcher convergence_;
};
