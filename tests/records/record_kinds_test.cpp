#include "records/values/record_kinds.h"

#include "records/lines/record_line.h"

#include "plain_figures.h"
#include "records/engine/collected_lines.h"
#include "records/engine/record_merger.h"
#include "records/engine/search_coordinator.h"
#include "records/files/records_output.h"
#include "records/values/plain_trajectory.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr std::uint64_t kLast = 10000000;

TEST(RecordKinds, ReadsAListOfDistinctKnownNames) {
    EXPECT_EQ(ParseKinds("glide,steps"), (RecordKinds{true, false, true}));
    EXPECT_EQ(ParseKinds("peak"), (RecordKinds{false, true, false}));
    EXPECT_EQ(KindsText(*ParseKinds("glide,peak,steps")), "steps,peak,glide");
    for (const char* refused : {"", "steps,", ",peak", "steps,steps", "Steps", "delay", "peak glide"})
        EXPECT_FALSE(ParseKinds(refused)) << refused;
}

struct Searched {
    std::string lines;
    WorkChecksum checked;
};

Searched Search(const SearchTables& tables, const RecordKinds& kinds, unsigned threads,
                std::uint64_t blockSize, WideValue last = kLast) {
    CollectedLines output({}, kinds);
    SearchCoordinator::Setup setup;
    setup.limit = last;
    setup.threads = threads;
    setup.blockSize = blockSize;
    SearchCoordinator search(setup, tables, output);
    EXPECT_EQ(search.Run(), 0);
    EXPECT_EQ(output.Checked(), search.Checked());
    return {output.Lines(), search.Checked()};
}

class BlockSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tables_ = new SearchTables(kLast); }
    static void TearDownTestSuite() { delete tables_; }
    static SearchTables* tables_;
};
SearchTables* BlockSearchTest::tables_ = nullptr;

// The glide records and the checksum as a first reader of the definitions
// finds them, one step at a time.
TEST_F(BlockSearchTest, GlideRecordsAndChecksumAreThoseOfThePlainSearch) {
    std::string plainLines;
    std::uint64_t plainSum = 0;
    std::uint64_t longest = 0;
    for (WideValue n = 2; n <= kLast; ++n) {
        const std::uint64_t glide = PlainGlide(n).glide;
        if (ThreeSquaredKeeps(static_cast<unsigned>(n % 9))) plainSum += glide;
        if (glide <= longest) continue;
        longest = glide;
        const TrajectoryFigures figures = PlainFigures(n);
        plainLines += RecordLine(RecordKind::kGlide, {n, figures.peak, figures.steps, glide});
    }
    const Searched glides = Search(*tables_, {false, false, true}, 2, 1 << 20);
    EXPECT_EQ(glides.lines, plainLines);
    EXPECT_EQ(glides.checked, (WorkChecksum{plainSum, std::nullopt}));
}

// Each kind alone, merged line by line in order of n (steps, peak, glide for
// one n), gives the lines of all three together; the checksum is the same
// whatever the kinds, threads and blocks.
TEST_F(BlockSearchTest, KindsTogetherAreEachKindAloneMerged) {
    const Searched together = Search(*tables_, {true, true, true}, 3, 300007);
    std::multimap<std::pair<std::string, int>, std::string> merged;
    const std::pair<RecordKinds, int> alone[] = {
        {{true, false, false}, 0}, {{false, true, false}, 1}, {{false, false, true}, 2}};
    unsigned threads = 1;
    for (const auto& [kinds, order] : alone) {
        const Searched one = Search(*tables_, kinds, threads++, 1 << 18);
        EXPECT_EQ(one.checked, together.checked) << KindsText(kinds);
        std::istringstream lines(one.lines);
        for (std::string line; std::getline(lines, line);) {
            std::string n = line.substr(line.find('\t') + 1);
            n = n.substr(0, n.find('\t'));
            merged.emplace(std::pair(std::string(20 - n.size(), '0') + n, order), line + '\n');
        }
    }
    std::string expected;
    for (const auto& [key, line] : merged) expected += line;
    EXPECT_EQ(together.lines, expected);
    EXPECT_NE(together.lines.find("glide\t27\t9232\t111\t96\r\n"), std::string::npos);
}

// A search stopped and resumed from its file sums to what one run does.
TEST_F(BlockSearchTest, AResumedSearchKeepsItsChecksum) {
    ScratchDirectory scratch;
    const RecordKinds kinds{false, true, true};
    const Searched whole = Search(*tables_, kinds, 2, 1 << 19, 3000000);
    for (const WideValue stop : {WideValue{1000000}, WideValue{3000000}}) {
        const std::unique_ptr<RecordsOutput> output = RecordsOutput::Open("records.txt", true, {}, kinds);
        SearchCoordinator::Setup setup;
        setup.limit = stop;
        setup.threads = 2;
        setup.blockSize = 1 << 18;
        SearchCoordinator search(setup, *tables_, *output);
        ASSERT_EQ(search.Run(), 0);
    }
    const std::unique_ptr<RecordsOutput> resumed = RecordsOutput::Open("records.txt", true);
    EXPECT_EQ(resumed->Kinds(), kinds);
    EXPECT_EQ(resumed->Start().checked, whole.checked);
}

}  // namespace
