#pragma once

#include <cstdint>

// One number's result: the largest value its trajectory reaches and the
// number of steps down to 1. Both fields hold kOverflowMark when the
// trajectory would leave the signed 64-bit range.
struct TTrajectoryInfo {
    std::int64_t Peak;
    std::int64_t Steps;
};

static_assert(sizeof(TTrajectoryInfo) == 16, "the table's size limit assumes 16-byte entries");

inline constexpr std::int64_t kOverflowMark = -1000;

constexpr bool HoldsOverflowMark(const TTrajectoryInfo& info) {
    return info.Peak == kOverflowMark && info.Steps == kOverflowMark;
}
