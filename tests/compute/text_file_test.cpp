#include "compute/text_file.h"

#include "compute/in_out_result.h"
#include "support/scratch_directory.h"
#include "support/scripted_file_backend.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

using Kind = ScriptedFileBackend::CallKind;

class TextFileTest : public ::testing::Test {
protected:
    // A stream a test leaves open is closed through the system's backend:
    // Windows removes no file that is still open, nor the scratch directory.
    void TearDown() override {
        scope.reset();
        if (file.IsOpenForOutput()) file.Close();
        TakeInOutResult();
    }

    // Lines of "number TAB peak TAB steps", as a run writes them.
    void WriteLines(std::initializer_list<std::array<std::int64_t, 3>> lines) {
        for (const auto& [number, peak, steps] : lines) {
            file.WriteNumber(number);
            file.WriteChar('\t');
            file.WriteNumber(peak);
            file.WriteChar('\t');
            file.WriteNumber(steps);
            file.WriteLineEnd();
        }
    }

    void OpenWith(ScriptedFileBackend& backend) {
        scope.emplace(backend);
        file.Assign("results.txt");
        file.Rewrite();
    }

    // Fills the buffer with `count` bytes of '7', none of them handed over yet.
    void FillBuffer(int count) {
        for (int i = 0; i < count; ++i) file.WriteChar('7');
    }

    ScratchDirectory scratch;
    std::optional<files::ScopedBackend> scope;
    TextFile file;
};

TEST_F(TextFileTest, ASmallFileReachesTheSystemInOneWriteAtClose) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    WriteLines({{1, 1, 0}, {2, 2, 1}, {3, 16, 7}, {4, 4, 2}, {5, 16, 5}, {6, 16, 8}, {7, 52, 16}});
    EXPECT_EQ(backend.Calls().size(), 1u);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);

    EXPECT_EQ(ReadWholeFile("results.txt"),
              "1\t1\t0\r\n2\t2\t1\r\n3\t16\t7\r\n4\t4\t2\r\n5\t16\t5\r\n6\t16\t8\r\n7\t52\t16\r\n");
    ASSERT_EQ(backend.Calls().size(), 3u);
    EXPECT_EQ(backend.Calls()[1].kind, Kind::Write);
    EXPECT_EQ(backend.Calls()[1].bytes, 54u);
    EXPECT_EQ(backend.Calls()[2].kind, Kind::Close);
}

TEST_F(TextFileTest, ALineEndThatFillsTheBufferGoesOutAtOnceAndCloseWritesNothing) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    FillBuffer(126);
    file.WriteLineEnd();
    ASSERT_EQ(backend.Calls().size(), 2u);
    EXPECT_EQ(backend.Calls()[1].bytes, 128u);
    file.Close();
    ASSERT_EQ(backend.Calls().size(), 3u);
    EXPECT_EQ(backend.Calls()[2].kind, Kind::Close);
    EXPECT_EQ(ReadWholeFile("results.txt").size(), 128u);
}

TEST_F(TextFileTest, ACharacterThatFillsTheBufferWaitsForTheNextPiece) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    FillBuffer(127);
    file.WriteChar('\t');
    EXPECT_EQ(backend.Calls().size(), 1u);
    EXPECT_EQ(file.WaitingBytes(), 128u);
    file.WriteNumber(-12345);
    ASSERT_EQ(backend.Calls().size(), 2u);
    EXPECT_EQ(file.WaitingBytes(), 6u);
}

TEST_F(TextFileTest, ANumberAcrossTheBlockBoundaryIsSplitBetweenBlocks) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    FillBuffer(126);
    file.WriteNumber(INT64_MIN);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);
    ASSERT_EQ(backend.Calls().size(), 4u);
    EXPECT_EQ(backend.Calls()[1].bytes, 128u);
    EXPECT_EQ(backend.Calls()[2].bytes, 18u);
    EXPECT_EQ(ReadWholeFile("results.txt"), std::string(126, '7') + "-9223372036854775808");
}

TEST_F(TextFileTest, AFailedWriteOutDropsTheBlockAndTheRestOfThePieceButKeepsTheStreamOpen) {
    ScriptedFileBackend backend(2, 112);
    OpenWith(backend);
    FillBuffer(126);
    file.WriteNumber(1234);  // "12" completes the failing block, "34" is dropped
    EXPECT_EQ(TakeInOutResult(), 112);
    EXPECT_TRUE(file.IsOpenForOutput());
    EXPECT_EQ(file.WaitingBytes(), 0u);
    file.WriteNumber(56);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);
    EXPECT_EQ(ReadWholeFile("results.txt"), "56");
}

TEST_F(TextFileTest, AFailedWriteOutAtCloseLeavesTheStreamOpenWithAnEmptyBuffer) {
    ScriptedFileBackend backend(2, 5);
    OpenWith(backend);
    WriteLines({{1, 1, 0}});
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 5);
    EXPECT_TRUE(file.IsOpenForOutput());
    EXPECT_EQ(file.WaitingBytes(), 0u);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);
    EXPECT_FALSE(file.IsOpenForOutput());
    EXPECT_EQ(ReadWholeFile("results.txt"), "");
}

TEST_F(TextFileTest, AFailedCloseHandleStillClosesTheStream) {
    ScriptedFileBackend backend(3, 6);
    OpenWith(backend);
    WriteLines({{1, 1, 0}});
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 6);
    EXPECT_FALSE(file.IsOpenForOutput());
    EXPECT_EQ(ReadWholeFile("results.txt"), "1\t1\t0\r\n");
}

TEST_F(TextFileTest, ARefusedCreateLeavesTheStreamClosed) {
    ScriptedFileBackend backend(1, 5);
    OpenWith(backend);
    EXPECT_EQ(TakeInOutResult(), 5);
    EXPECT_FALSE(file.IsOpenForOutput());
    EXPECT_FALSE(std::filesystem::exists("results.txt"));
}

TEST_F(TextFileTest, AClosedStreamRecordsItsOwnCodes) {
    file.Assign("results.txt");
    const struct {
        const char* operation;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"write number", [&] { file.WriteNumber(1); }, kFileNotOpenForOutput},
        {"write character", [&] { file.WriteChar('\t'); }, kFileNotOpenForOutput},
        {"end line", [&] { file.WriteLineEnd(); }, kFileNotOpen},
        {"close", [&] { file.Close(); }, kFileNotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        c.call();
        EXPECT_EQ(TakeInOutResult(), c.code);
    }
}

TEST_F(TextFileTest, TheLastFailureWins) {
    file.Assign("results.txt");
    file.WriteLineEnd();
    file.WriteNumber(1);
    EXPECT_EQ(TakeInOutResult(), kFileNotOpenForOutput);
}

TEST_F(TextFileTest, AssigningAnOpenStreamLetsGoOfItsFile) {
    // The old handle would otherwise hold the file's write lock and refuse the new create.
    file.Assign("results.txt");
    file.Rewrite();
    file.WriteNumber(99);
    file.Assign("results.txt");
    file.Rewrite();
    EXPECT_EQ(TakeInOutResult(), 0);
    EXPECT_TRUE(file.IsOpenForOutput());
    file.WriteNumber(7);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);
    EXPECT_EQ(ReadWholeFile("results.txt"), "7");
}

}  // namespace
