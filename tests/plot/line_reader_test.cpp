/*
 * Writes small and large files into a scratch directory and checks which lines the reader hands
 * out, or which failure it ends in. Plain and gzip files with the same text must give the same
 * lines. Content at fault is expected as EInputRefused with file and line, a file that cannot be
 * opened or read as EPlotFileError.
 */
#include "plot/line_reader.h"

#include "plot/plot_errors.h"
#include "plot_test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    // Each view is copied into a string of its own, so the result does not depend on the reader's
    // buffer.
    ReadEveryLine(reader, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Only a Failure is caught; another exception type goes on and fails the test. ADD_FAILURE serves
// here because FAIL() returns without a value, which a function returning a string cannot do.
template <class Failure>
std::string MessageOf(const std::string& path) {
    try {
        LinesOf(path);
    } catch (const Failure& failure) {
        return failure.Message();
    }
    ADD_FAILURE() << path << " was read without the failure expected";
    return "";
}

TEST(LineReader, ReadsLfAndCrLfPlainOrCompressed) {
    ScratchDirectory scratch;
    const std::vector<std::string> expected{"1\t1\t0", "", "a\rb", "3\t16\t7"};
    // Line ends are mixed on purpose: the second line is empty and ends in a bare LF, and the CR
    // inside "a\rb" belongs to the line.
    const std::string text = "1\t1\t0\r\n\n" "a\rb\r\n" "3\t16\t7\n";
    EXPECT_EQ(LinesOf(WriteFile("plain.txt", text)), expected);
    EXPECT_EQ(LinesOf(WriteGzipFile("packed.txt.gz", text)), expected);
}

// Lines past the reader's block, and a file of many blocks with lines across their borders.
TEST(LineReader, LinesOfAnyLengthAcrossBlocks) {
    ScratchDirectory scratch;
    const std::string longLine(3 << 20, '7');
    std::string text = longLine + "\r\n";
    std::vector<std::string> expected{longLine};
    for (int i = 0; i < 400000; ++i) {
        expected.push_back(std::to_string(i) + "\t" + std::to_string(i * 3));
        text += expected.back() + "\r\n";
    }
    EXPECT_EQ(LinesOf(WriteFile("long.txt", text)), expected);
    EXPECT_EQ(LinesOf(WriteGzipFile("long.txt.gz", text)), expected);
}

TEST(LineReader, RefusesAnEmptyFileAndALastLineWithoutItsEnd) {
    ScratchDirectory scratch;
    EXPECT_EQ(MessageOf<EInputRefused>(WriteFile("empty.txt", "")), "empty.txt: line 1: the file is empty");
    EXPECT_EQ(MessageOf<EInputRefused>(WriteFile("cut.txt", "1\t1\t0\r\n2\t2\t1\r\n3\t1")),
              "cut.txt: line 3: cut short, it has no line end");
    EXPECT_EQ(MessageOf<EInputRefused>(WriteGzipFile("cut.txt.gz", "1\t1\t0\r\n2\t2")),
              "cut.txt.gz: line 2: cut short, it has no line end");
}

TEST(LineReader, FilesThatCannotBeReadAreFileErrors) {
    ScratchDirectory scratch;
    EXPECT_EQ(MessageOf<EPlotFileError>("missing.txt"), "missing.txt: cannot open: No such file or directory");
    // A directory can be opened for reading but not read, so the failure comes one step later than
    // for a missing file.
    std::filesystem::create_directory("folder");
    EXPECT_NE(MessageOf<EPlotFileError>("folder").find("folder: cannot read"), std::string::npos);
    // A gzip file cut in the middle of its stream.
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += std::to_string(i * 7919) + "\r\n";
    WriteGzipFile("whole.gz", lines);
    std::ifstream whole("whole.gz", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    WriteFile("cut.gz", bytes.substr(0, bytes.size() / 2));
    EXPECT_NE(MessageOf<EPlotFileError>("cut.gz").find("cut.gz: cannot read"), std::string::npos);
}

TEST(LineReader, ARefusedLineNamesTheFileAndTheLine) {
    ScratchDirectory scratch;
    LineReader reader(WriteFile("lines.txt", "ok\r\nok\r\nbad\r\nok\r\n"));
    try {
        ReadEveryLine(reader, [](std::string_view line) {
            // The callback gives only the reason; ReadEveryLine must add the file and the line
            // number.
            if (line == "bad") throw ELineRefused("not good");
        });
        FAIL() << "the bad line went through";
    } catch (const EInputRefused& refusal) {
        EXPECT_EQ(refusal.Message(), "lines.txt: line 3: not good");
    }
}

}  // namespace
