#include "compute/range_numbers.h"

#include <algorithm>
#include <bit>

namespace {

// Measured at 10^9 (compute_benchmark's BM_RangeNumbers): a table of 2^20
// entries, 16 MiB, which fills in a few hundredths of a second, computes
// about as fast as one of 2^27, and faster than the writer formats the
// lines. A table of a quarter of the range's numbers at most keeps its
// filling a small share of the run, so a thousand numbers near 2^60 start
// at once.
constexpr std::int64_t kSmallestBound = std::int64_t{1} << 12;
constexpr std::int64_t kLargestBound = std::int64_t{1} << 20;
static_assert(kLargestBound <= SmallNumbers<TTrajectoryInfo>::kLargestEnd);

}  // namespace

std::int64_t RangeNumbers::TableBoundFor(WideValue first, WideValue last) noexcept {
    const WideValue wideQuarter = (last - first) / 4 + 1;
    const auto quarter = wideQuarter > kLargestBound ? std::uint64_t{kLargestBound}
                                                     : static_cast<std::uint64_t>(wideQuarter);
    const auto bound = static_cast<std::int64_t>(
        std::bit_ceil(std::clamp<std::uint64_t>(quarter, kSmallestBound, kLargestBound)));
    // A range that ends inside the table needs no entry past its end.
    return last < static_cast<WideValue>(bound) ? static_cast<std::int64_t>(last) + 1 : bound;
}

RangeNumbers::RangeNumbers(std::int64_t tableBound)
    : bound_(tableBound), table_(static_cast<std::uint64_t>(tableBound)) {}

void RangeNumbers::Compute(WideValue first, std::int64_t count, WideTrajectoryInfo* results) const {
    const auto bound = static_cast<std::uint64_t>(bound_);
    // The block's last number has the most bits: its bounds serve them all.
    const RunawayBounds runaway =
        RunawayBoundsFor(BitWidth(first + static_cast<WideValue>(count - 1)));
    for (std::int64_t i = 0; i < count; ++i) {
        const WideValue number = first + static_cast<WideValue>(i);
        if (number < bound) {
            const TTrajectoryInfo& entry = table_[static_cast<std::uint64_t>(number)];
            results[i] = {static_cast<WideValue>(entry.Peak), entry.Steps};
            continue;
        }
        try {
            results[i] = ComputeWideTrajectory(number, table_, bound, RunawayGuard(runaway));
        } catch (const ERunawayTrajectory&) {
            throw ERunawayTrajectory(DecimalText(number));
        }
    }
}
