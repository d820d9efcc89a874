#include "mpi/block_messages.h"

#include "platform/rtl/exceptions.h"
#include "records/values/plain_trajectory.h"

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

TEST(BlockMessages, CandidatesTravelWhole) {
    const BlockCandidates found{
        {1000, 2000}, {{1001, (WideValue{1} << 100) + 7, 12, 9}, {1999, 5, 3, 2}}, 77, 0xfedcba9876543210u};
    EXPECT_EQ(Deserialize(Serialize(found)), found);
    const BlockCandidates none{{5, 5}, {}, 0};
    EXPECT_EQ(Deserialize(Serialize(none)), none);
    // A peak past 2^128, as 2^100 - 1 climbs to some 10^48.
    const WideValue n = (WideValue{1} << 100) - 1;
    const TrajectoryFigures figures = PlainTrajectory(n);
    ASSERT_TRUE(figures.peak.big);
    const BlockCandidates big{{n, n}, {{n, figures.peak, figures.steps, 1}}, 1};
    EXPECT_EQ(Deserialize(Serialize(big)), big);
}

// The bytes on the wire, pinned: ranks built apart must read each other.
TEST(BlockMessages, CandidatesTravelAsLittleEndianWords) {
    const BlockCandidates found{{(WideValue{7} << 64) | 1000, (WideValue{7} << 64) | 2000},
                                {{(WideValue{7} << 64) | 1001, (WideValue{3} << 64) | 0x0102, 12, 4}},
                                5,
                                0x0123456789abcdefu};
    std::string hex;
    for (const std::byte b : Serialize(found)) {
        hex += "0123456789abcdef"[std::to_integer<unsigned>(b) >> 4];
        hex += "0123456789abcdef"[std::to_integer<unsigned>(b) & 15];
    }
    // first and last (low, high), computed, checksum, count; then n (low, high), the peak's
    // count of words and its words, steps, glide.
    EXPECT_EQ(hex,
              "e803000000000000"
              "0700000000000000"
              "d007000000000000"
              "0700000000000000"
              "0500000000000000"
              "efcdab8967452301"
              "0100000000000000"
              "e903000000000000"
              "0700000000000000"
              "0200000000000000"
              "0201000000000000"
              "0300000000000000"
              "0c00000000000000"
              "0400000000000000");
}

TEST(BlockMessages, RefusesBytesThatAreNoCandidates) {
    std::vector<std::byte> bytes = Serialize({{1000, 2000}, {{1001, 9, 12}}, 1});
    for (const std::size_t length : {std::size_t{0}, std::size_t{31}, bytes.size() - 1}) {
        EXPECT_THROW(Deserialize(std::span(bytes).first(length)), ERangeError) << length;
    }
    bytes.push_back(std::byte{0});
    EXPECT_THROW(Deserialize(bytes), ERangeError);
    // A candidate outside its block.
    std::vector<std::byte> outside = Serialize({{1000, 2000}, {{3001, 9, 12}}, 1});
    EXPECT_THROW(Deserialize(outside), ERangeError);
}

}  // namespace
