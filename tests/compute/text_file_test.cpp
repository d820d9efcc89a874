/*
 * Checks the buffered text stream: when its bytes go to the system, what a failure loses and which
 * code it leaves. A ScriptedFileBackend takes the file calls, records them and can fail a chosen
 * one; with a plain stream the calls are the create, the write-outs and the close, in that order.
 * ReferenceStream restates the buffer's rules one byte at a time, and the boundary test holds
 * TextFile against it at every fill level. The other tests pin single cases with their exact calls
 * and bytes.
 */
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
#include <utility>
#include <vector>

namespace {

using Kind = ScriptedFileBackend::CallKind;

// Members go in reverse order, so the stream is gone before the scope, and both before the scratch
// directory. Codes are recorded outside the stream, which is why each test takes them itself.
class TextFileTest : public ::testing::Test {
protected:
    // A stream a test leaves open is closed through the system's backend:
    // Windows removes no file that is still open, nor the scratch directory.
    void TearDown() override {
        // The scripted backend is a local of the test and no longer exists here, so the scope has
        // to end before Close makes any file call.
        scope.reset();
        if (file.IsOpenForOutput()) file.Close();
        // Drops a code left behind, which the next test would otherwise find as its own.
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

    // The scope begins before Rewrite, so the create is call 1 of the script and the first
    // write-out is call 2.
    void OpenWith(ScriptedFileBackend& backend) {
        scope.emplace(backend);
        file.Assign("results.txt");
        file.Rewrite();
    }

    // Fills the buffer with `count` bytes of '7', none of them handed over yet.
    void FillBuffer(int count) {
        // Written as characters because a number that fills the buffer would go out at once; this
        // way even 128 bytes stay waiting.
        for (int i = 0; i < count; ++i) file.WriteChar('7');
    }

    ScratchDirectory scratch;
    std::optional<files::ScopedBackend> scope;
    TextFile file;
};

// The stream's rules byte by byte: a byte goes into the buffer only where there
// is room, so a full buffer goes out before the next byte; a number or line end
// that fills it goes out at once, a character that fills it waits; a failed
// write-out drops the rest of the piece being added. A refused write-out
// delivers nothing and leaves the system's code, a short one delivers what
// the file took and leaves "Disk full".
class ReferenceStream {
public:
    struct Piece {
        std::string text;
        // Tells the one kind of piece that may leave a full buffer waiting from those that send it
        // out.
        bool character;
    };
    struct WriteOut {
        // The bytes offered, not those the file took: a write cut short still counts in full here.
        std::size_t bytes;
        bool succeeded;
        bool operator==(const WriteOut&) const = default;
    };

    static constexpr int kCode = 112;
    enum class Failure { Refused, Short };

    // Write-outs are counted from 1, so a failingWriteOut of 0 matches none and the stream never
    // fails.
    ReferenceStream(int failingWriteOut, Failure failure)
        : failingWriteOut_(failingWriteOut), failure_(failure) {}

    void Add(const Piece& piece) {
        for (const char byte : piece.text) {
            // With 126 bytes waiting, "12" of "1234" fills the buffer and "3" finds it full. If
            // that write-out fails, the return drops "34"; if it succeeds, "34" goes into the
            // emptied buffer.
            if (buffer_.size() == TextFile::kBufferSize && !HandOver()) return;
            buffer_ += byte;
        }
        // Reached only when no write-out failed inside the loop. A number that ends exactly at 128
        // bytes goes out here.
        if (!piece.character && buffer_.size() == TextFile::kBufferSize) HandOver();
    }
    void Close() {
        // An empty buffer makes no write call, so a file whose last piece filled the buffer sees
        // only the close.
        if (!buffer_.empty()) HandOver();
    }

    std::size_t Waiting() const { return buffer_.size(); }
    int TakeCode() { return std::exchange(code_, 0); }
    const std::vector<WriteOut>& WriteOuts() const { return writeOuts_; }
    const std::string& Delivered() const { return delivered_; }

private:
    bool HandOver() {
        // The list does not hold this write-out yet, so its number is the size plus one.
        const bool succeeded = static_cast<int>(writeOuts_.size()) + 1 != failingWriteOut_;
        writeOuts_.push_back({buffer_.size(), succeeded});
        if (succeeded) {
            delivered_ += buffer_;
        } else if (failure_ == Failure::Refused) {
            code_ = kCode;
        } else {
            // The file takes half of what was offered: 64 bytes of a full buffer of 128. The rest
            // is lost, not tried again.
            delivered_ += buffer_.substr(0, buffer_.size() / 2);
            code_ = kStreamDiskFull;
        }
        // Cleared after a failure too, so that the stream can go on with the next piece.
        buffer_.clear();
        return succeeded;
    }

    int failingWriteOut_;
    Failure failure_;
    std::string buffer_;
    std::vector<WriteOut> writeOuts_;
    std::string delivered_;
    int code_ = 0;
};

ReferenceStream::Piece Number(std::int64_t value) {
    return {std::to_string(value), false};
}
const ReferenceStream::Piece kTab{"\t", true};
const ReferenceStream::Piece kLineEnd{"\r\n", false};

// Leaves out the create and the close, which ReferenceStream does not model.
std::vector<ReferenceStream::WriteOut> WriteOutsOf(const ScriptedFileBackend& backend) {
    std::vector<ReferenceStream::WriteOut> writeOuts;
    for (const auto& call : backend.Calls()) {
        if (call.kind == Kind::Write) writeOuts.push_back({call.bytes, call.succeeded});
    }
    return writeOuts;
}

// Every fill level, a character waiting in a full buffer included, before each
// kind of piece and before whole lines, with and without a failure of the first
// write-out, refused or cut short.
TEST(TextFileBoundaryTest, EveryFillLevelBeforeEachPieceFollowsTheByteRules) {
    // Made first so that it outlives every stream and scope of the loops below.
    const ScratchDirectory scratch;
    const struct {
        const char* name;
        std::function<void(TextFile&)> write;
        std::vector<ReferenceStream::Piece> pieces;
    } cases[] = {
        {"the longest number", [](TextFile& f) { f.WriteNumber(INT64_MIN); }, {Number(INT64_MIN)}},
        {"a one-digit number", [](TextFile& f) { f.WriteNumber(0); }, {Number(0)}},
        {"a TAB and a number",
         [](TextFile& f) {
             f.WriteChar('\t');
             f.WriteNumber(-1000);
         },
         {kTab, Number(-1000)}},
        {"a line end", [](TextFile& f) { f.WriteLineEnd(); }, {kLineEnd}},
        {"a short line",
         [](TextFile& f) { f.WriteLine(DecimalCounter(7), 52, 16); },
         {Number(7), kTab, Number(52), kTab, Number(16), kLineEnd}},
        {"the longest line",
         [](TextFile& f) { f.WriteLine(DecimalCounter(INT64_MAX), INT64_MIN, INT64_MIN); },
         {Number(INT64_MAX), kTab, Number(INT64_MIN), kTab, Number(INT64_MIN), kLineEnd}},
        {"a line with the overflow mark",
         [](TextFile& f) { f.WriteLine(DecimalCounter(0), -1000, -1000); },
         {Number(0), kTab, Number(-1000), kTab, Number(-1000), kLineEnd}},
    };
    for (const auto& c : cases) {
        using Failure = ReferenceStream::Failure;
        // The first entry fails nothing, so its Failure only picks the constructor of the backend.
        const struct {
            int failingWriteOut;
            Failure failure;
        } faults[] = {{0, Failure::Refused}, {1, Failure::Refused}, {1, Failure::Short}};
        // Both ends count: 0 is an empty buffer and 128 a full one with its last character
        // waiting. With seven cases and three faults that makes 2709 runs.
        for (int fill = 0; fill <= static_cast<int>(TextFile::kBufferSize); ++fill) {
            for (const auto& [failingWriteOut, failure] : faults) {
                SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(fill) +
                             " bytes, failing write-out " + std::to_string(failingWriteOut) +
                             (failure == Failure::Short ? " cut short" : " refused"));
                // The create is call 1, so write-out 1 is call 2 of the script; 0 stays 0 and
                // fails nothing.
                const int failingCall = failingWriteOut == 0 ? 0 : 1 + failingWriteOut;
                ScriptedFileBackend backend =
                    failure == Failure::Short
                        ? ScriptedFileBackend(ScriptedFileBackend::ShortWrite{failingCall})
                        : ScriptedFileBackend(failingCall, ReferenceStream::kCode);
                const files::ScopedBackend scope(backend);
                ReferenceStream reference(failingWriteOut, failure);
                TextFile file;
                file.Assign("results.txt");
                file.Rewrite();
                for (int i = 0; i < fill; ++i) {
                    file.WriteChar('7');
                    reference.Add({"7", true});
                }
                // The stream may write a whole line in one call, while the reference gets it piece
                // by piece; both must end in the same state.
                c.write(file);
                for (const auto& piece : c.pieces) reference.Add(piece);
                EXPECT_EQ(file.WaitingBytes(), reference.Waiting());
                // Taken before Close, so a code from the writing is not mistaken for one from the
                // closing.
                EXPECT_EQ(TakeInOutResult(), reference.TakeCode());
                file.Close();
                reference.Close();
                EXPECT_EQ(TakeInOutResult(), reference.TakeCode());
                // A write-out that failed inside Close leaves the stream open, so it is let go of
                // here before the file is read back.
                file.Release();
                EXPECT_EQ(WriteOutsOf(backend), reference.WriteOuts());
                EXPECT_EQ(ReadWholeFile("results.txt"), reference.Delivered());
            }
        }
    }
}

TEST_F(TextFileTest, ASmallFileReachesTheSystemInOneWriteAtClose) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    WriteLines({{1, 1, 0}, {2, 2, 1}, {3, 16, 7}, {4, 4, 2}, {5, 16, 5}, {6, 16, 8}, {7, 52, 16}});
    // Only the create has been made; all seven lines still wait in the buffer.
    EXPECT_EQ(backend.Calls().size(), 1u);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);

    EXPECT_EQ(ReadWholeFile("results.txt"),
              "1\t1\t0\r\n2\t2\t1\r\n3\t16\t7\r\n4\t4\t2\r\n5\t16\t5\r\n6\t16\t8\r\n7\t52\t16\r\n");
    ASSERT_EQ(backend.Calls().size(), 3u);
    EXPECT_EQ(backend.Calls()[1].kind, Kind::Write);
    // The lines take 7, 7, 8, 7, 8, 8 and 9 bytes with their line ends, 54 together and well below
    // the 128 that would force a write-out.
    EXPECT_EQ(backend.Calls()[1].bytes, 54u);
    EXPECT_EQ(backend.Calls()[2].kind, Kind::Close);
}

TEST_F(TextFileTest, ALineEndThatFillsTheBufferGoesOutAtOnceAndCloseWritesNothing) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    // The two bytes of the line end bring 126 to exactly 128.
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
    // The six characters find the buffer full, so its 128 bytes go out first and the number waits
    // alone.
    file.WriteNumber(-12345);
    ASSERT_EQ(backend.Calls().size(), 2u);
    EXPECT_EQ(file.WaitingBytes(), 6u);
}

TEST_F(TextFileTest, ANumberAcrossTheBlockBoundaryIsSplitBetweenBlocks) {
    ScriptedFileBackend backend;
    OpenWith(backend);
    FillBuffer(126);
    // The number has 20 characters: "-9" completes the first block of 128 and the other 18 go out
    // at the close.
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
    // The stream takes new pieces after the failure, and the file then holds these alone, as the
    // failed block was never delivered.
    file.WriteNumber(56);
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 0);
    EXPECT_EQ(ReadWholeFile("results.txt"), "56");
}

TEST_F(TextFileTest, AFailedWriteOutAtCloseLeavesTheStreamOpenWithAnEmptyBuffer) {
    ScriptedFileBackend backend(2, 5);
    OpenWith(backend);
    WriteLines({{1, 1, 0}});
    // The write-out is call 2 and fails, so the handle is not closed yet. The line is lost, and
    // the second Close below finds an empty buffer and has only the handle to close.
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
    // Call 3 is the close of the handle, after the write-out has delivered the line; the code is
    // reported, but the data stands.
    ScriptedFileBackend backend(3, 6);
    OpenWith(backend);
    WriteLines({{1, 1, 0}});
    file.Close();
    EXPECT_EQ(TakeInOutResult(), 6);
    EXPECT_FALSE(file.IsOpenForOutput());
    EXPECT_EQ(ReadWholeFile("results.txt"), "1\t1\t0\r\n");
}

TEST_F(TextFileTest, ARefusedCreateLeavesTheStreamClosed) {
    // Call 1 is the create itself, so no file appears and the stream has nothing to close.
    ScriptedFileBackend backend(1, 5);
    OpenWith(backend);
    EXPECT_EQ(TakeInOutResult(), 5);
    EXPECT_FALSE(file.IsOpenForOutput());
    EXPECT_FALSE(std::filesystem::exists("results.txt"));
}

TEST_F(TextFileTest, AClosedStreamRecordsItsOwnCodes) {
    file.Assign("results.txt");
    // Numbers and characters report one code, line ends and Close another. A whole line reports
    // the code of its line end, the last piece in it.
    const struct {
        const char* operation;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"write number", [&] { file.WriteNumber(1); }, kFileNotOpenForOutput},
        {"write character", [&] { file.WriteChar('\t'); }, kFileNotOpenForOutput},
        {"end line", [&] { file.WriteLineEnd(); }, kFileNotOpen},
        {"write line", [&] { file.WriteLine(DecimalCounter(1), 1, 0); }, kFileNotOpen},
        {"close", [&] { file.Close(); }, kFileNotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        c.call();
        EXPECT_EQ(TakeInOutResult(), c.code);
    }
}

// The line end records kFileNotOpen and the number then replaces it, so a caller that needs the
// first code must take it between the calls.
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
    // Still waiting in the buffer when the stream is assigned again; none of it may turn up in the
    // file made by the second Rewrite.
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
