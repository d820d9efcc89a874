#pragma once

#include "platform/rtl/exceptions.h"

#include <atomic>
#include <cstdint>
#include <string>

// How far a trajectory may go before the run gives it up as a runaway: one
// that neither falls below its start nor reaches 1 would be news, and a run
// that met one would otherwise never end. For a start of b bits:
//   steps: 100,000 + 100 b; values: below 2^(1024 + 2 b).
// Harmless for every number anyone has checked (all below 2^71): none takes
// 3,000 steps or climbs past 2^(2b + 10); and 2^1000 - 1, which climbs to
// about 2^1585 in some 7,000 steps, stays far inside its own bounds.
struct RunawayBounds {
    std::int64_t steps;
    std::uint64_t valueBits;
};

// What the bounds grow by with the bits of the start.
struct RunawayAllowance {
    std::int64_t baseSteps;
    std::int64_t stepsPerBit;
    std::uint64_t baseBits;
    std::uint64_t bitsPerBit;

    constexpr RunawayBounds BoundsFor(std::uint64_t startBits) const noexcept {
        return {baseSteps + stepsPerBit * static_cast<std::int64_t>(startBits),
                baseBits + bitsPerBit * startBits};
    }
};

inline constexpr RunawayAllowance kRunawayAllowance{100000, 100, 1024, 2};

namespace runaway_detail {
// A test's allowance while one is set (ScopedRunawayAllowance); null otherwise.
extern std::atomic<const RunawayAllowance*> testAllowance;
}  // namespace runaway_detail

// The bounds for a start of `startBits` bits. Inline: the records search
// asks for them at every number it follows.
inline RunawayBounds RunawayBoundsFor(std::uint64_t startBits) noexcept {
    const RunawayAllowance* set = runaway_detail::testAllowance.load(std::memory_order_acquire);
    return (set != nullptr ? *set : kRunawayAllowance).BoundsFor(startBits);
}

// The same, whatever a test has set.
constexpr RunawayBounds DefaultRunawayBoundsFor(std::uint64_t startBits) noexcept {
    return kRunawayAllowance.BoundsFor(startBits);
}

// The largest value a range's trajectory may reach, that of a number just
// below 2^128.
inline constexpr std::uint64_t kLargestRangeValueBits = DefaultRunawayBoundsFor(128).valueBits;

// Replaces the allowance of every run while it lives, so that a test can see
// the guard trip without a real runaway: the bounds become `baseSteps` +
// `stepsPerBit` b steps and `baseBits` + `bitsPerBit` b bits, no more than
// the default ones. Values are held to their bound once they pass 128 bits,
// as no bound is lower.
class ScopedRunawayAllowance {
public:
    ScopedRunawayAllowance(std::int64_t baseSteps, std::int64_t stepsPerBit, std::uint64_t baseBits,
                           std::uint64_t bitsPerBit) noexcept;
    ~ScopedRunawayAllowance();
    ScopedRunawayAllowance(const ScopedRunawayAllowance&) = delete;
    ScopedRunawayAllowance& operator=(const ScopedRunawayAllowance&) = delete;
};

// A trajectory that went past its bounds; the message names its start once
// the caller that knows it has added it (see NamingTheStart).
class ERunawayTrajectory : public Exception {
public:
    explicit ERunawayTrajectory(const std::string& start = "a number")
        : Exception("The trajectory of " + start +
                    " neither fell below its start nor reached 1 within the runaway bounds; "
                    "if the number is right, it would be news") {}
};

// The bounds of one trajectory, spent step by step as it goes.
class RunawayGuard {
public:
    explicit RunawayGuard(std::uint64_t startBits) noexcept
        : RunawayGuard(RunawayBoundsFor(startBits)) {}
    explicit RunawayGuard(RunawayBounds bounds) noexcept
        : stepsLeft_(bounds.steps), valueBits_(bounds.valueBits) {}

    void Spend(std::int64_t steps) {
        stepsLeft_ -= steps;
        if (stepsLeft_ < 0) [[unlikely]]
            throw ERunawayTrajectory();
    }
    void CheckValueBits(std::uint64_t bits) const {
        if (bits > valueBits_) [[unlikely]]
            throw ERunawayTrajectory();
    }

private:
    std::int64_t stepsLeft_;
    std::uint64_t valueBits_;
};
