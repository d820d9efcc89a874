#include "cli/line_block_writer.h"
#include "cli/pipelined_run.h"
#include "compute/run_numbers.h"
#include "support/reference_results.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_backend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::size_t kSmallBlock = 128;

// The first limit from `from` on whose lines end `offset` bytes past a block's end.
std::int64_t LimitWhoseLinesEndPastABlock(std::int64_t from, std::size_t offset) {
    std::size_t length = 0;
    for (std::int64_t limit = 1;; ++limit) {
        const TTrajectoryInfo info = FullTrajectory(limit);
        length += std::to_string(limit).size() + std::to_string(info.Peak).size() +
                  std::to_string(info.Steps).size() + 4;
        if (limit >= from && length % kSmallBlock == offset) return limit;
    }
}

class LineBlockWriterTest : public ::testing::Test {
protected:
    // Runs the pipeline with small blocks into "lines.txt", recording the file calls.
    std::string RunWithSmallBlocks(std::int64_t limit) {
        const files::ScopedBackend scope(backend);
        TrajectoryTable table;
        EXPECT_TRUE(SizeTableForLimit(table, limit));
        LineOutput output(files::CreateForWriting("lines.txt"));
        LineBlockWriter writer(output, kSmallBlock);
        RunPipelined(limit, table, writer);
        EXPECT_EQ(writer.Failure(), 0);
        EXPECT_EQ(writer.LinesWritten(), std::max<std::int64_t>(limit, 0));
        EXPECT_EQ(output.Close(), 0);
        return ReadWholeFile("lines.txt");
    }

    ScratchDirectory scratch;
    ScriptedFileBackend backend;
};

// Lines that end exactly on a block's end, and one byte either side of it:
// each write-out takes at least a block and always ends on a whole line.
TEST_F(LineBlockWriterTest, BlocksEndOnWholeLinesWhereverTheBoundaryFalls) {
    for (const std::int64_t from : {1, 200}) {
        for (const std::size_t offset : {kSmallBlock - 1, std::size_t{0}, std::size_t{1}}) {
            const std::int64_t limit = LimitWhoseLinesEndPastABlock(from, offset);
            SCOPED_TRACE("limit " + std::to_string(limit));
            backend = ScriptedFileBackend();
            const std::string written = RunWithSmallBlocks(limit);
            EXPECT_EQ(written, ExpectedResultsFile(limit));
            std::size_t handedOver = 0;
            for (const auto& call : backend.Calls()) {
                if (call.kind != ScriptedFileBackend::CallKind::Write) continue;
                handedOver += call.bytes;
                EXPECT_EQ(written[handedOver - 1], '\n');
                if (handedOver < written.size()) {
                    EXPECT_GE(call.bytes, kSmallBlock);
                }
            }
            EXPECT_EQ(handedOver, written.size());
        }
    }
}

TEST_F(LineBlockWriterTest, ALongRunAcrossManyPublicationsWritesEveryLineInOrder) {
    EXPECT_EQ(RunWithSmallBlocks(100000), ExpectedResultsFile(100000));
}

TEST_F(LineBlockWriterTest, NoNumbersWriteNothing) {
    for (const std::int64_t limit : {-1, 0}) {
        EXPECT_EQ(RunWithSmallBlocks(limit), "");
        EXPECT_TRUE(backend.Calls().size() == 2) << "create and close only";
        backend = ScriptedFileBackend();
    }
}

}  // namespace
