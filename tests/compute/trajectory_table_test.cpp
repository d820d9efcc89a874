#include "compute/trajectory_table.h"

#include "platform/rtl/exceptions.h"
#include "support/address_space_limit.h"

#include <gtest/gtest.h>

namespace {

void FillWithIndex(TrajectoryTable& table) {
    for (std::int64_t i = 0; i < table.Length(); ++i) table[i] = {i, -i};
}

void ExpectIndexValues(const TrajectoryTable& table, std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i < to; ++i) {
        ASSERT_EQ(table[i].Peak, i) << i;
        ASSERT_EQ(table[i].Steps, -i) << i;
    }
}

void ExpectZeros(const TrajectoryTable& table, std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i < to; ++i) {
        ASSERT_EQ(table[i].Peak, 0) << i;
        ASSERT_EQ(table[i].Steps, 0) << i;
    }
}

TEST(TrajectoryTable, ResizingKeepsWhatBothLengthsReachAndZeroesNewEntries) {
    TrajectoryTable table;
    EXPECT_EQ(table.Length(), 0);
    table.Resize(200);
    ExpectZeros(table, 0, 200);
    FillWithIndex(table);

    table.Resize(51);
    EXPECT_EQ(table.Length(), 51);
    ExpectIndexValues(table, 0, 51);

    table.Resize(101);
    ExpectIndexValues(table, 0, 51);
    ExpectZeros(table, 51, 101);

    table.Resize(0);
    EXPECT_EQ(table.Length(), 0);
    table.Resize(3);
    ExpectZeros(table, 0, 3);
}

TEST(TrajectoryTable, RefusesLengthsOutsideItsRangeAndStaysUnchanged) {
    TrajectoryTable table;
    table.Resize(10);
    FillWithIndex(table);
    for (const std::int64_t length :
         {std::int64_t{-1}, TrajectoryTable::kMaxLength + 1, INT64_MIN, INT64_MAX}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(table.Resize(length), ERangeError);
        EXPECT_EQ(table.Length(), 10);
        ExpectIndexValues(table, 0, 10);
    }
}

TEST(TrajectoryTable, ReportsOutOfMemoryAndStaysUnchanged) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the lowered limit leaves";
#endif
    if (!kCanLimitAddressSpace)
        GTEST_SKIP() << "no cap on the address space here to run out against";
    // The largest table needs 2 GiB; a child with a 1 GiB address space cannot have it.
    const auto resizeInOneGibibyte = [] {
        LimitAddressSpaceToOneGibibyte();
        TrajectoryTable table;
        table.Resize(10);
        FillWithIndex(table);
        try {
            table.Resize(TrajectoryTable::kMaxLength);
        } catch (const EOutOfMemory& e) {
            const bool unchanged =
                table.Length() == 10 && table[9].Peak == 9 && table[9].Steps == -9;
            std::exit(unchanged && e.Message() == "Out of memory" ? 0 : 2);
        }
        std::exit(1);
    };
    EXPECT_EXIT(resizeInOneGibibyte(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
