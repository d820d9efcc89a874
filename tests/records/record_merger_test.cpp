#include "records/record_merger.h"

#include "records/block_sequence.h"
#include "records/record_candidate.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

namespace {

RecordCandidate Candidate(std::uint64_t n) {
    const TrajectoryFigures figures = PlainTrajectory(n);
    return {n, figures.peak, figures.steps};
}

TEST(RecordMerger, WritesStepsBeforePeakAndSkipsWhatDoesNotBeat) {
    RecordMerger merger;
    // 1 sets both; 2 comes as 1's double; 3 sets both; 5 sets neither.
    const std::string lines = merger.Merge({{1, 5}, {Candidate(1), Candidate(3), Candidate(5)}, 3});
    EXPECT_EQ(lines,
              "steps\t1\t1\t0\r\npeak\t1\t1\t0\r\n"
              "steps\t2\t2\t1\r\npeak\t2\t2\t1\r\n"
              "steps\t3\t16\t7\r\npeak\t3\t16\t7\r\n");
    EXPECT_EQ(merger.SearchedUpTo(), 5u);
    EXPECT_EQ(merger.Records().steps, 7u);
    EXPECT_EQ(merger.Records().peak, WideValue{16});
}

TEST(RecordMerger, RefusesABlockOutOfOrder) {
    RecordMerger merger;
    EXPECT_THROW(merger.Merge({{2, 10}, {}, 0}), ERangeError);
    merger.Merge({{1, 10}, {Candidate(1)}, 1});
    EXPECT_THROW(merger.Merge({{1, 10}, {}, 0}), ERangeError);
    EXPECT_THROW(merger.Merge({{12, 20}, {}, 0}), ERangeError);
    EXPECT_EQ(merger.SearchedUpTo(), 10u);
}

// A merger resumed after 1 .. 10 still owes 18 = 2 * 9 its steps line, from
// the record 9 it was told of.
TEST(RecordMerger, ResumedMergerWeighsTheDoublesOfRecentRecords) {
    const ResumePoint start{10, RunningRecords{19, TrajectoryPeak(52)}, {Candidate(9)}};
    RecordMerger merger(start);
    EXPECT_EQ(merger.Merge({{11, 20}, {Candidate(15)}, 1}),
              "peak\t15\t160\t17\r\nsteps\t18\t52\t20\r\n");
}

TEST(RecordCandidate, SerializedCandidatesComeBackWhole) {
    const BlockCandidates found{
        {1000, 2000}, {{1001, (WideValue{1} << 100) + 7, 12, 9}, {1999, 5, 3, 2}}, 77, 0xfedcba9876543210u};
    EXPECT_EQ(Deserialize(Serialize(found)), found);
    const BlockCandidates none{{5, 5}, {}, 0};
    EXPECT_EQ(Deserialize(Serialize(none)), none);
}

// The bytes on the wire, pinned: ranks built apart must read each other.
TEST(RecordCandidate, SerializesToLittleEndianWords) {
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

TEST(RecordCandidate, MalformedBytesAreRefused) {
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

TEST(BlockSequence, CutsTheRangeInOrderToTheLimit) {
    const BlockSequence blocks(5, 27, 10);
    ASSERT_EQ(blocks.Count(), 3u);
    EXPECT_EQ(*blocks.At(0), (Block{5, 14}));
    EXPECT_EQ(*blocks.At(2), (Block{25, 27}));
    EXPECT_FALSE(blocks.At(3));
    const std::uint64_t top = (std::uint64_t{1} << 63) - 1;
    const BlockSequence toTheTop(top - 15, top, 10);
    EXPECT_EQ(*toTheTop.At(1), (Block{top - 5, top}));
    EXPECT_EQ(BlockSequence(10, 9).Count(), 0u);
}

}  // namespace
