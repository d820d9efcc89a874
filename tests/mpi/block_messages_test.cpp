#include "mpi/block_messages.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(BlockMessages, AnAssignmentTravelsWhole) {
    // Peaks past 2^64 are the path records' everyday business.
    const WideValue peak = (static_cast<WideValue>(0x1234) << 64) | 0x8000000000000001u;
    const BlockAssignment sent{
        {(WideValue{1} << 64) + 1, (WideValue{5} << 64) + 7}, {1234, peak, 987}, {false, true, true}};
    const std::vector<std::byte> bytes = EncodeAssignment(sent);
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(bytes[0], std::byte{1}) << "little-endian on every machine";
    const BlockAssignment received = DecodeAssignment(bytes);
    EXPECT_EQ(received.block, sent.block);
    EXPECT_EQ(received.knownBefore, sent.knownBefore);
    EXPECT_EQ(received.kinds, sent.kinds);
    EXPECT_EQ(DecodeNumber(EncodeNumber(UINT64_MAX - 5)), UINT64_MAX - 5);
}

TEST(BlockMessages, RefusesBytesThatAreNoAssignment) {
    std::vector<std::byte> bytes = EncodeAssignment({{1, 10}, {}});
    bytes.pop_back();
    EXPECT_THROW(DecodeAssignment(bytes), ERangeError);
    EXPECT_THROW(DecodeAssignment(EncodeAssignment({{11, 10}, {}})), ERangeError);
    EXPECT_THROW(DecodeAssignment(EncodeAssignment({{0, 10}, {}})), ERangeError);
    EXPECT_THROW(DecodeAssignment(EncodeAssignment({{1, 10}, {}, {false, false, false}})), ERangeError)
        << "a search of no kind";
    EXPECT_THROW(DecodeNumber(bytes), ERangeError);
}

}  // namespace
