#pragma once

#include "compute/peak_walker.h"
#include "compute/wide_value.h"
#include "records/values/record_candidate.h"
#include "records/values/record_kinds.h"

#include <cstdint>

// The most steps, the highest peak and the longest glide of every number
// searched so far, zero before the first number. n = 1 (peak 1, steps 0),
// the only number of 0 steps, sets the steps and peak records, as the
// published lists count it; 1 has no glide, so 2 (glide 1) sets the first
// glide record.
struct RunningRecords {
    std::uint64_t steps = 0;
    TrajectoryPeak peak;
    std::uint64_t glide = 0;

    bool BeatenOnSteps(WideValue n, std::uint64_t candidateSteps) const noexcept {
        return n == 1 || candidateSteps > steps;
    }
    bool BeatenOnPeak(const TrajectoryPeak& candidatePeak) const { return candidatePeak > peak; }
    bool BeatenOnGlide(std::uint64_t candidateGlide) const noexcept { return candidateGlide > glide; }

    // Takes the candidate's figure of `kind` when it beats the record of
    // that kind: true when it set a record.
    bool Take(RecordKind kind, const RecordCandidate& candidate) {
        switch (kind) {
            case RecordKind::kSteps:
                if (!BeatenOnSteps(candidate.n, candidate.steps)) return false;
                steps = candidate.steps;
                return true;
            case RecordKind::kPeak:
                if (!BeatenOnPeak(candidate.peak)) return false;
                peak = candidate.peak;
                return true;
            case RecordKind::kGlide:
                if (!BeatenOnGlide(candidate.glide)) return false;
                glide = candidate.glide;
                return true;
        }
        return false;
    }
    friend bool operator==(const RunningRecords&, const RunningRecords&) = default;
};
