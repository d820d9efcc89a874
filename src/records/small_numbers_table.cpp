#include "records/small_numbers_table.h"

#include "platform/rtl/exceptions.h"

namespace {

// Below 2^28 every trajectory stays under 2^60 and takes fewer than 2^16 steps.
constexpr unsigned kLargestBits = 28;

}  // namespace

SmallNumbersTable::SmallNumbersTable(unsigned bits) : bits_(bits) {
    if (bits < 2 || bits > kLargestBits) throw ERangeError("No table of the small numbers below 2^" + std::to_string(bits));
    steps_.assign(End(), 0);
    for (std::uint64_t n = 2; n < End(); ++n) {
        // Followed until it falls below n, whose steps are then known.
        std::uint64_t x = n;
        std::uint32_t steps = 0;
        while (x >= n) {
            x = (x % 2 == 0) ? x / 2 : 3 * x + 1;
            ++steps;
        }
        steps_[n] = static_cast<std::uint16_t>(steps + steps_[x]);
    }
}
