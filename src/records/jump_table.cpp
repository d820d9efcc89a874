#include "records/jump_table.h"

JumpTable::JumpTable() : jumps_(std::size_t{1} << kBits) {
    for (std::uint32_t r = 0; r < jumps_.size(); ++r) {
        // The a * 2^16 part stays even for the 16 steps, so r alone decides
        // each parity; it is multiplied by 3 at an odd step and halved at each.
        std::uint64_t multiplier = 1;
        std::uint64_t value = r;
        std::uint32_t steps = 0;
        for (unsigned t = 0; t < kBits; ++t) {
            if (value % 2 == 1) {
                value = (3 * value + 1) / 2;
                multiplier *= 3;
                steps += 2;
            } else {
                value /= 2;
                steps += 1;
            }
        }
        jumps_[r] = {static_cast<std::uint32_t>(multiplier), static_cast<std::uint32_t>(value), steps};
    }
}
