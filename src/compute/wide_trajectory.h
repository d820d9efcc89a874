#pragma once

#include "compute/trajectory_info.h"
#include "compute/wide_value.h"

#include <bit>
#include <cstdint>

// One number's result past the window's cap, where the peak may pass 2^64.
struct WideTrajectoryInfo {
    WideValue Peak;
    std::int64_t Steps;

    friend bool operator==(const WideTrajectoryInfo&, const WideTrajectoryInfo&) = default;
};

namespace wide_trajectory_detail {

// The largest x whose 3x + 1 still fits in 64 bits: (2^64 - 2) / 3.
inline constexpr std::uint64_t kLargestNarrowTriplable = (UINT64_MAX - 1) / 3;

inline int TrailingZeros(WideValue x) noexcept {
    const auto low = static_cast<std::uint64_t>(x);
    return low != 0 ? std::countr_zero(low)
                    : 64 + std::countr_zero(static_cast<std::uint64_t>(x >> 64));
}

// Takes `x` (odd, at least `bound`) on to a value below `bound` in 128 bits,
// adding to `peak` and `steps`; returns that value. EIntOverflow when a
// value would pass 128 bits.
inline std::uint64_t FollowWideUntilBelow(WideValue x, std::uint64_t bound, WideValue& peak,
                                          std::int64_t& steps) {
    while (x >= bound) {
        x = TriplePlusOne(x);
        if (x > peak) peak = x;
        const int halvings = TrailingZeros(x);
        x >>= halvings;
        steps += halvings + 1;
    }
    return static_cast<std::uint64_t>(x);
}

}  // namespace wide_trajectory_detail

// Peak and steps of `number` (from `bound` on), each step taken: the
// trajectory is followed until it falls below `bound`, and the rest comes
// from that entry of `table`, which holds every number from 1 to bound - 1.
// This skips nothing: the trajectory from that value on is the one whose
// peak and steps the entry holds, and the peak of the whole is the larger
// of the two parts. The halvings after each tripling are counted in one go
// by the trailing zero bits, as 3x + 1 of an odd x is even. Values stay in
// 64 bits while they can and move to 128 bits when a tripling would not fit;
// EIntOverflow when one would not fit in 128 bits either.
template <class Table>
WideTrajectoryInfo ComputeWideTrajectory(std::uint64_t number, const Table& table,
                                         std::uint64_t bound) {
    using namespace wide_trajectory_detail;
    std::int64_t steps = std::countr_zero(number);
    std::uint64_t x = number >> steps;
    std::uint64_t narrowPeak = number;
    WideValue peak = 0;
    while (x >= bound) {
        if (x > kLargestNarrowTriplable) [[unlikely]] {
            peak = narrowPeak;
            x = FollowWideUntilBelow(x, bound, peak, steps);
            break;
        }
        x = 3 * x + 1;
        if (x > narrowPeak) narrowPeak = x;
        const int halvings = std::countr_zero(x);
        x >>= halvings;
        steps += halvings + 1;
    }
    if (peak < narrowPeak) peak = narrowPeak;
    const TTrajectoryInfo& rest = table[static_cast<std::int64_t>(x)];
    if (static_cast<WideValue>(rest.Peak) > peak) peak = static_cast<WideValue>(rest.Peak);
    return {peak, steps + rest.Steps};
}
