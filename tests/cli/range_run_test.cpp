#include "cli/range_run.h"
#include "cli/line_block_writer.h"
#include "cli/line_output.h"
#include "platform/rtl/exceptions.h"
#include "support/reference_results.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Results the slow way for numbers below 2^63 whose trajectories stay in 64 bits.
void ComputeFully(std::int64_t first, std::int64_t count, WideTrajectoryInfo* results) {
    for (std::int64_t i = 0; i < count; ++i) {
        const TTrajectoryInfo info = FullTrajectory(first + i);
        results[i] = {static_cast<WideValue>(info.Peak), info.Steps};
    }
}

std::string LinesOf(std::int64_t first, std::int64_t last) {
    std::string lines;
    for (std::int64_t n = first; n <= last; ++n) {
        const TTrajectoryInfo info = FullTrajectory(n);
        lines += std::to_string(n) + '\t' + std::to_string(info.Peak) + '\t' +
                 std::to_string(info.Steps) + "\r\n";
    }
    return lines;
}

// A computation that fails part of the way: the failure comes out of the run
// once the writer is done, and the file holds whole lines of the numbers
// before it, in order from the first, some thousands of them.
TEST(RangeRunTest, AFailingComputationEndsTheFileOnAWholeLineAndIsPassedOn) {
    const ScratchDirectory scratch;
    constexpr std::int64_t kFirst = 1000, kFailing = 60000, kLast = 200000;
    const ComputeRangeBlock failing = [](std::int64_t first, std::int64_t count,
                                         WideTrajectoryInfo* results) {
        if (first + count > kFailing) throw EIntOverflow();
        ComputeFully(first, count, results);
    };
    LineOutput output(files::CreateForWriting("lines.txt"));
    LineBlockWriter writer(output, LineBlockWriter::kDefaultBlockSize, kFirst);
    EXPECT_THROW(RunRangePipelined(kFirst, kLast, failing, writer), EIntOverflow);
    EXPECT_EQ(output.Close(), 0);
    const std::int64_t written = writer.LinesWritten();
    EXPECT_GT(written, 50000);
    EXPECT_LT(written, kFailing - kFirst);
    EXPECT_EQ(ReadWholeFile("lines.txt"), LinesOf(kFirst, kFirst + written - 1));
}

}  // namespace
