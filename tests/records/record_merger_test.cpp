#include "records/engine/record_merger.h"

#include "plain_figures.h"

#include "records/values/record_candidate.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

namespace {

RecordCandidate Candidate(std::uint64_t n) {
    const TrajectoryFigures figures = PlainFigures(n);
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

}  // namespace
