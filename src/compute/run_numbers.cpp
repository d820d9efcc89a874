#include "compute/run_numbers.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>

bool SizeTableForLimit(TrajectoryTable& table, std::int64_t limit) {
    // Clamped so that limit + 1 cannot wrap; the table refuses every length past its maximum.
    const std::int64_t length = std::min(limit, TrajectoryTable::kMaxLength) + 1;
    try {
        table.Resize(length);
    } catch (const ERangeError&) {
        return false;
    }
    return true;
}
