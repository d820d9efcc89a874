#pragma once

#include "compute/wide_value.h"
#include "records/convergence/glide_sieve.h"

#include <cstdint>
#include <string>
#include <vector>

// A stretch of the glide sieve's followed residues for one a: the numbers
// a * 2^k + residue of the entries begin .. end - 1 of GlideSieve::Followed.
struct FollowedSegment {
    WideValue a = 0;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// A run of the glide sieve's followed numbers: its segments' in turn, the
// 3^2 rule and the block's ends applied. Every value is what the
// convergence check weighs them by.
struct FollowedRun {
    std::vector<FollowedSegment> segments;
    // No trajectory of the run is followed further: past it, the CPU's
    // exact path decides (a runaway or a counterexample).
    std::uint64_t stepLimit = 0;
    bool searchGlide = false;
    bool searchPeak = false;
    // The bars at the start of the block: a number whose glide passes
    // glideBar or whose values after the sieve's k steps pass peakBar is
    // handed back.
    std::uint64_t glideBar = 0;
    WideValue peakBar = 0;

    std::uint64_t Count() const noexcept {
        std::uint64_t count = 0;
        for (const FollowedSegment& segment : segments) count += segment.end - segment.begin;
        return count;
    }
};

// What a device made of a run. Its numbers are each either summed or
// handed back, never both.
struct FollowedRunResult {
    // The glides of the numbers not handed back, mod 2^64.
    std::uint64_t checksum = 0;
    // Positions within the run (0 .. Count() - 1), in any order, of the
    // numbers the device leaves to the CPU: those that may beat a bar, and
    // those it cannot carry (a climb past its width, the step limit).
    std::vector<std::uint64_t> handedBack;
};

// A device that follows the glide sieve's numbers: the seam between the
// search and whatever computes (an OpenCL device, a test's stand-in). Its
// failures are raised as EDeviceFailure.
class FollowedGlides {
public:
    virtual ~FollowedGlides() = default;
    // What the user calls it in messages: "OpenCL device 0 (its name)".
    virtual const std::string& Name() const noexcept = 0;
    // Takes the sieve's tables onto the device, once, before any run.
    virtual void Load(const GlideSieve& sieve) = 0;
    virtual FollowedRunResult Follow(const FollowedRun& run) = 0;
};
