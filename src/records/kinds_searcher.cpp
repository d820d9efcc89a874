#include "records/kinds_searcher.h"

#include "records/glide_walk.h"
#include "records/plain_trajectory.h"

#include <algorithm>
#include <optional>

namespace {

ConvergenceKinds ConvergenceKindsOf(const RecordKinds& kinds) {
    return static_cast<ConvergenceKinds>((kinds.peak ? static_cast<int>(ConvergenceKinds::kPeak) : 0) |
                                         (kinds.glide ? static_cast<int>(ConvergenceKinds::kGlide) : 0));
}

ConvergenceBars BarsOf(const RunningRecords& known) {
    ConvergenceBars bars;
    if (known.peak != TrajectoryPeak{})
        bars.peak = known.peak.big ? *known.peak.big : BigValue(known.peak.wide);
    if (known.glide != 0) bars.glide = known.glide;
    return bars;
}

RecordCandidate CandidateOf(WideValue n, std::uint64_t glide) {
    TrajectoryFigures figures = PlainTrajectory(n);
    return {n, std::move(figures.peak), figures.steps, glide};
}

std::uint64_t GlideOf(WideValue n) {
    return n < 2 ? 0 : FollowGlideExactly(n).glide;
}

}  // namespace

BlockCandidates KindsSearcher::Search(const BlockAssignment& assignment) {
    const Block block = assignment.block;
    ConvergenceBlock checked = convergence_.Search(block.first, block.last, BarsOf(assignment.knownBefore),
                                                   ConvergenceKindsOf(assignment.kinds));
    BlockCandidates found{block, {}, checked.followed, checked.checksum};
    for (const ConvergenceCandidate& candidate : checked.candidates)
        found.candidates.push_back(CandidateOf(candidate.n, candidate.glide));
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
