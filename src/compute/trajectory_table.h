#pragma once

#include "compute/trajectory_info.h"

#include <cstddef>
#include <cstdint>

// Results indexed by the number itself (entry 0 is never used). Contents
// survive a resize as far as the new length reaches; new entries are zero.
class TrajectoryTable {
public:
    // 16 bytes an entry, and the table's size in bytes must fit a signed 32-bit count.
    static constexpr std::int64_t kMaxLength = 134217727;

    TrajectoryTable() = default;
    ~TrajectoryTable();
    TrajectoryTable(const TrajectoryTable&) = delete;
    TrajectoryTable& operator=(const TrajectoryTable&) = delete;

    // ERangeError for a length outside 0..kMaxLength, EOutOfMemory when the
    // storage cannot be had; either way the table is left as it was.
    void Resize(std::int64_t length);

    std::int64_t Length() const noexcept { return length_; }

    TTrajectoryInfo& operator[](std::int64_t index) noexcept { return entries_[index]; }
    const TTrajectoryInfo& operator[](std::int64_t index) const noexcept { return entries_[index]; }

private:
    TTrajectoryInfo* entries_ = nullptr;
    std::int64_t length_ = 0;
};
