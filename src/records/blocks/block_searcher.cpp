#include "records/blocks/block_searcher.h"

#include "records/convergence/glide_walk.h"

#include <algorithm>
#include <utility>

namespace {

// Walked whichever kinds are searched: a candidate carries all its figures,
// into the message a remote worker hands back too, and the walks of a
// block's few steps candidates are a small share of its search.
std::uint64_t GlideOf(WideValue n) {
    return n < 2 ? 0 : FollowGlideExactly(n).glide;
}

}  // namespace

BlockCandidates BlockSearcher::Search(const BlockAssignment& assignment) {
    const Block block = assignment.block;
    return WithSteps(assignment,
                     convergence_.Search(block.first, block.last, assignment.knownBefore, assignment.kinds));
}

BlockCandidates BlockSearcher::WithSteps(const BlockAssignment& assignment, ConvergenceFindings checked) {
    const Block block = assignment.block;
    BlockCandidates found{block, std::move(checked.candidates), checked.followed, checked.checksum};
    if (assignment.kinds.steps) {
        BlockCandidates steps = steps_.Search(block);
        found.computed += steps.computed;
        for (RecordCandidate& candidate : steps.candidates) {
            candidate.glide = GlideOf(candidate.n);
            found.candidates.push_back(std::move(candidate));
        }
        // In order of n, each number once: the figures of a number are its own,
        // whichever search offered it.
        std::stable_sort(found.candidates.begin(), found.candidates.end(),
                         [](const RecordCandidate& x, const RecordCandidate& y) { return x.n < y.n; });
        found.candidates.erase(std::unique(found.candidates.begin(), found.candidates.end(),
                                           [](const RecordCandidate& x, const RecordCandidate& y) {
                                               return x.n == y.n;
                                           }),
                               found.candidates.end());
    }
    return found;
}
