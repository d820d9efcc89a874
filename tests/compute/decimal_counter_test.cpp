#include "compute/decimal_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

TEST(DecimalCounterTest, EachIncrementGivesTheNextValuesForm) {
    // Ten values from each start, across every carry into a new digit up to the largest value.
    const std::int64_t starts[] = {
        0, 7, 95, 990, 9999995, 134217720, 999999999999999995, INT64_MAX - 9};
    for (const std::int64_t start : starts) {
        DecimalCounter counter(start);
        for (int step = 0; step < 10; ++step) {
            const std::int64_t value = start + step;
            SCOPED_TRACE(value);
            char copy[DecimalCounter::kWidth];
            const char* const end = counter.CopyTo(copy);
            EXPECT_EQ(std::string_view(copy, static_cast<std::size_t>(end - copy)),
                      std::to_string(value));
            counter.Increment();
        }
    }
}

}  // namespace
