#include "records/device/device_convergence.h"

#include "records/convergence/glide_walk.h"
#include "records/device/device_failure.h"
#include "records/residues/three_squared_sieve.h"
#include "records/values/block_by_a.h"

#include <algorithm>
#include <optional>
#include <span>

// What lets the device skip work is the CPU search's own argument
// (convergence_searcher.cpp): with the glide bar at least the longest
// determined glide and the peak bar at least every value the determined
// residues' numbers pass, no determined residue holds a candidate and only
// their glides' sum is owed; with the peak bar at least every value the
// followed numbers pass on their k steps, those steps may be taken at once.
// The bounds grow with a, so the block's last a decides for the block. A bar
// the device meets only at the block's start lags behind the rising one the
// CPU search keeps: the device hands back more numbers, each decided again
// exactly against the bars as they stand, so the candidates are the same.

namespace {

// perA * a + base, or nothing past 128 bits.
std::optional<WideValue> BoundAt(WideValue a, ClimbBound climb) {
    const WideValue most = ~WideValue{0};
    if (climb.perA != 0 && a > (most - climb.base) / climb.perA) return std::nullopt;
    return a * climb.perA + climb.base;
}

bool WithinPeakBar(WideValue a, ClimbBound climb, const TrajectoryPeak& bar) {
    const std::optional<WideValue> bound = BoundAt(a, climb);
    return bound && *bound <= bar.AtMostWide();
}

}  // namespace

DeviceConvergence::DeviceConvergence(const GlideSieve& sieve, FollowedGlides& device)
    : sieve_(sieve), device_(device), exact_(sieve) {}

bool DeviceConvergence::Takes(const BlockAssignment& assignment) const {
    const Block block = assignment.block;
    const RunningRecords& bars = assignment.knownBefore;
    if (block.first < sieve_.Modulus() || block.last == ~WideValue{0}) return false;
    const WideValue lastA = block.last >> sieve_.Bits();
    if (!BoundAt(lastA, {sieve_.LargestMultiplier(), sieve_.LargestOffset()})) return false;
    if (assignment.kinds.glide && !(bars.glide != 0 && sieve_.LongestDeterminedGlide() <= bars.glide))
        return false;
    if (!assignment.kinds.peak) return true;
    return bars.peak != TrajectoryPeak{} && WithinPeakBar(lastA, sieve_.DeterminedClimb(), bars.peak) &&
           WithinPeakBar(lastA, sieve_.FollowedClimb(), bars.peak);
}

ConvergenceFindings DeviceConvergence::Search(const BlockAssignment& assignment) {
    const Block block = assignment.block;
    ConvergenceFindings found{block.first, block.last, {}, DeterminedGlideSums(block), block.Size(), 0};
    const FollowedRun run = RunOf(assignment);
    FollowedRunResult followed = device_.Follow(run);
    found.checksum += followed.checksum;
    found.followed = run.Count();
    SearchHandedBack(assignment, run, std::move(followed.handedBack), found);
    return found;
}

std::uint64_t DeviceConvergence::DeterminedGlideSums(const Block& block) const {
    const unsigned bits = sieve_.Bits();
    const std::uint64_t mask = sieve_.Modulus() - 1;
    std::uint64_t sum = 0;
    ForEachA(block, bits, 0, [&](WideValue a, Block part) {
        sum += sieve_.DeterminedGlideSum(static_cast<std::uint64_t>(part.first) & mask,
                                         static_cast<std::uint64_t>(part.last) & mask,
                                         RemainderByNine(a << bits));
    });
    return sum;
}

// The followed residues from the block's first number to its last that the
// 3^2 rule keeps: for each a, the stretches of its kept classes, as the
// CPU's search takes them.
FollowedRun DeviceConvergence::RunOf(const BlockAssignment& assignment) const {
    const Block block = assignment.block;
    const unsigned bits = sieve_.Bits();
    const std::uint64_t mask = sieve_.Modulus() - 1;
    const FollowedResidue* const list = sieve_.Followed().data();
    FollowedRun run;
    ForEachA(block, bits, 0, [&](WideValue a, Block part) {
        const std::uint64_t low = static_cast<std::uint64_t>(part.first) & mask;
        const std::uint64_t high = static_cast<std::uint64_t>(part.last) & mask;
        const unsigned base9 = RemainderByNine(a << bits);
        for (unsigned s = 0; s < 9; ++s) {
            if (!ThreeSquaredKeeps((base9 + s) % 9)) continue;
            const std::span<const FollowedResidue> kept = sieve_.FollowedOfClass(s, low, high);
            const auto begin = static_cast<std::uint64_t>(kept.data() - list);
            const std::uint64_t end = begin + kept.size();
            if (!run.segments.empty() && run.segments.back().a == a && run.segments.back().end == begin) {
                run.segments.back().end = end;
            } else if (begin != end) {
                run.segments.push_back({a, begin, end});
            }
        }
    });
    // The first a's limit, the lowest of the block's: past it the CPU decides.
    run.stepLimit = GlideStepLimit(((block.first >> bits) << bits) + mask);
    const RunningRecords& bars = assignment.knownBefore;
    run.searchGlide = assignment.kinds.glide;
    run.glideBar = bars.glide;
    run.searchPeak = assignment.kinds.peak;
    if (run.searchPeak) run.peakBar = bars.peak.AtMostWide();
    return run;
}

// The numbers at the positions, in order of n.
std::vector<WideValue> DeviceConvergence::NumbersAt(const FollowedRun& run,
                                                    std::vector<std::uint64_t> positions) const {
    std::sort(positions.begin(), positions.end());
    std::vector<WideValue> numbers;
    numbers.reserve(positions.size());
    auto segment = run.segments.begin();
    std::uint64_t segmentStart = 0;
    for (const std::uint64_t position : positions) {
        while (segment != run.segments.end() && position - segmentStart >= segment->end - segment->begin) {
            segmentStart += segment->end - segment->begin;
            ++segment;
        }
        if (segment == run.segments.end())
            throw EDeviceFailure(device_.Name() + ": handed back a number outside its run");
        const std::uint64_t index = segment->begin + position - segmentStart;
        numbers.push_back((segment->a << sieve_.Bits()) + sieve_.Followed()[index].residue);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void DeviceConvergence::SearchHandedBack(const BlockAssignment& assignment, const FollowedRun& run,
                                         std::vector<std::uint64_t> positions, ConvergenceFindings& found) {
    RunningRecords bars = assignment.knownBefore;
    for (const WideValue n : NumbersAt(run, std::move(positions))) {
        ConvergenceFindings one = exact_.Search(n, n, bars, assignment.kinds);
        found.checksum += one.checksum;
        for (RecordCandidate& candidate : one.candidates) {
            if (assignment.kinds.peak) bars.Take(RecordKind::kPeak, candidate);
            if (assignment.kinds.glide) bars.Take(RecordKind::kGlide, candidate);
            found.candidates.push_back(std::move(candidate));
        }
    }
}
