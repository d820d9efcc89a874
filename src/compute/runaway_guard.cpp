#include "compute/runaway_guard.h"

namespace {

// The allowance a test set; only one at a time.
RunawayAllowance replacement;

}  // namespace

std::atomic<const RunawayAllowance*> runaway_detail::testAllowance{nullptr};

ScopedRunawayAllowance::ScopedRunawayAllowance(std::int64_t baseSteps, std::int64_t stepsPerBit,
                                               std::uint64_t baseBits,
                                               std::uint64_t bitsPerBit) noexcept {
    replacement = {baseSteps, stepsPerBit, baseBits, bitsPerBit};
    runaway_detail::testAllowance.store(&replacement, std::memory_order_release);
}

ScopedRunawayAllowance::~ScopedRunawayAllowance() {
    runaway_detail::testAllowance.store(nullptr, std::memory_order_release);
}
