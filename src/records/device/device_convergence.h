#pragma once

#include "records/convergence/convergence_findings.h"
#include "records/convergence/convergence_searcher.h"
#include "records/convergence/glide_sieve.h"
#include "records/device/followed_glides.h"
#include "records/values/block_assignment.h"

#include <cstdint>
#include <vector>

// The convergence check of a block with its followed numbers on a device:
// the determined residues' glides summed on the host (GlideSieve), the
// followed ones climbed on the device, and the few it hands back (those that
// may beat a bar, those past its width) searched again one by one on the
// CPU's exact path, in order of n against the bars as they rise. The
// findings are then those of ConvergenceSearcher::Search over the block.
class DeviceConvergence {
public:
    // `device` has the sieve loaded.
    DeviceConvergence(const GlideSieve& sieve, FollowedGlides& device);

    // Whether the device may take the block: its numbers at or past 2^k,
    // below 2^128 - 1, and the bars high enough that the sieve drops every
    // determined residue and lets the followed ones skip their k steps.
    bool Takes(const BlockAssignment& assignment) const;
    // For a block it Takes.
    ConvergenceFindings Search(const BlockAssignment& assignment);

private:
    std::uint64_t DeterminedGlideSums(const Block& block) const;
    FollowedRun RunOf(const BlockAssignment& assignment) const;
    std::vector<WideValue> NumbersAt(const FollowedRun& run, std::vector<std::uint64_t> positions) const;
    void SearchHandedBack(const BlockAssignment& assignment, const FollowedRun& run,
                          std::vector<std::uint64_t> positions, ConvergenceFindings& found);

    const GlideSieve& sieve_;
    FollowedGlides& device_;
    ConvergenceSearcher exact_;
};
