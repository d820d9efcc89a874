#include "compute/runaway_guard.h"

#include <atomic>

namespace {

struct Allowance {
    std::int64_t baseSteps;
    std::int64_t stepsPerBit;
    std::uint64_t baseBits;
    std::uint64_t bitsPerBit;
};

constexpr Allowance kAllowance{100000, 100, 1024, 2};

// Set only by a test, before its run starts.
std::atomic<const Allowance*> replaced{nullptr};
Allowance replacement;

RunawayBounds BoundsOf(const Allowance& allowance, std::uint64_t startBits) noexcept {
    return {allowance.baseSteps + allowance.stepsPerBit * static_cast<std::int64_t>(startBits),
            allowance.baseBits + allowance.bitsPerBit * startBits};
}

}  // namespace

RunawayBounds RunawayBoundsFor(std::uint64_t startBits) noexcept {
    const Allowance* set = replaced.load(std::memory_order_acquire);
    return BoundsOf(set != nullptr ? *set : kAllowance, startBits);
}

RunawayBounds DefaultRunawayBoundsFor(std::uint64_t startBits) noexcept {
    return BoundsOf(kAllowance, startBits);
}

ScopedRunawayAllowance::ScopedRunawayAllowance(std::int64_t baseSteps, std::int64_t stepsPerBit,
                                               std::uint64_t baseBits,
                                               std::uint64_t bitsPerBit) noexcept {
    replacement = {baseSteps, stepsPerBit, baseBits, bitsPerBit};
    replaced.store(&replacement, std::memory_order_release);
}

ScopedRunawayAllowance::~ScopedRunawayAllowance() {
    replaced.store(nullptr, std::memory_order_release);
}
