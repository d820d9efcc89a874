#include "records/steps/steps_searcher.h"

#include "plain_figures.h"
#include "records/blocks/search_tables.h"
#include "records/lines/record_line.h"

#include "platform/rtl/exceptions.h"
#include "records/engine/block_sequence.h"
#include "records/engine/record_merger.h"
#include "records/files/known_records.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kLast = 300000;

class StepsSearcherTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        figures_ = PlainFiguresUpTo(kLast);
        // A small sieve, so that its arguments apply thousands of times below kLast.
        tables_ = new SearchTables(10, 16);
    }
    static void TearDownTestSuite() { delete tables_; }

    // The steps record lines of a search of 1 .. last in blocks of blockSize.
    static std::string SearchedLines(std::uint64_t last, std::uint64_t blockSize) {
        StepsSearcher searcher(tables_->Steps());
        RecordMerger merger;
        const BlockSequence blocks(1, last, blockSize);
        std::string lines;
        for (std::uint64_t i = 0; i < blocks.Count(); ++i) {
            const BlockCandidates found = searcher.Search(*blocks.At(i));
            for (const RecordCandidate& c : found.candidates) {
                EXPECT_EQ(c.peak, figures_[c.n].peak) << DecimalText(c.n);
                EXPECT_EQ(c.steps, figures_[c.n].steps) << DecimalText(c.n);
            }
            lines += merger.Merge(found);
        }
        return StepsLines(lines);
    }

    static std::vector<TrajectoryFigures> figures_;
    static SearchTables* tables_;
};
std::vector<TrajectoryFigures> StepsSearcherTest::figures_;
SearchTables* StepsSearcherTest::tables_ = nullptr;

TEST_F(StepsSearcherTest, FindsWhatThePlainSearchFinds) {
    const std::string plain = StepsLines(PlainRecordLines(figures_));
    for (const std::uint64_t blockSize : {std::uint64_t{777}, std::uint64_t{1} << 16, kLast}) {
        SCOPED_TRACE("blocks of " + std::to_string(blockSize));
        EXPECT_EQ(SearchedLines(kLast, blockSize), plain);
    }
}

TEST_F(StepsSearcherTest, ComputesFewOfTheNumbers) {
    StepsSearcher searcher(tables_->Steps());
    const BlockCandidates found = searcher.Search({100001, kLast});
    EXPECT_LT(found.computed, (kLast - 100000) / 4);
}

// The arguments the searcher and merger drop numbers by, number for number.
TEST_F(StepsSearcherTest, DroppedNumbersAreBeatenBySmallerOnes) {
    for (std::uint64_t n = 3; n <= kLast; ++n) {
        if (n % 3 == 2 && n >= 5) {
            // 2m + 1 passes through 3m + 2 two steps later.
            const std::uint64_t m = (n - 2) / 3;
            ASSERT_EQ(figures_[2 * m + 1].steps, figures_[n].steps + 2) << n;
            ASSERT_GE(figures_[2 * m + 1].peak, figures_[n].peak) << n;
        }
        if (n % 9 == 4) {
            // 8m + 3 passes through 9m + 4 five steps later.
            const std::uint64_t m = (n - 4) / 9;
            ASSERT_EQ(figures_[8 * m + 3].steps, figures_[n].steps + 5) << n;
            ASSERT_GE(figures_[8 * m + 3].peak, figures_[n].peak) << n;
        }
        if (n % 2 == 0) {
            const std::uint64_t m = n / 2;
            ASSERT_EQ(figures_[n].steps, figures_[m].steps + 1) << n;
            ASSERT_EQ(figures_[n].peak, std::max(TrajectoryPeak(WideValue{n}), figures_[m].peak)) << n;
            ASSERT_GT(figures_[n - 1].peak, WideValue{n}) << n;
        }
    }
}

TEST(StepsSearcher, MatchesThePublishedRecords) {
    const SearchTables tables(16, 20);
    StepsSearcher searcher(tables.Steps());
    RecordMerger merger;
    const BlockSequence blocks(1, 10000000, 1 << 20);
    std::string lines;
    for (std::uint64_t i = 0; i < blocks.Count(); ++i) {
        lines += merger.Merge(searcher.Search(*blocks.At(i)));
    }
    EXPECT_EQ(StepsLines(lines), StepsLines(PublishedRecordLines(10000000)));
}

// Past 2^64 the numbers and the residue maps' products take 128 bits, and past 2^(64 + k) the maps no longer fit them. A
// slice across 2^64 from the published bar (exact there for the steps) merges
// to what following every number plainly gives; at both heights every
// candidate's figures are its plain ones, and the first number a block keeps
// (odd, not 2, 4, 5 or 8 mod 9) leads it.
TEST(StepsSearcher, SearchesPast2To64AsThePlainSearchDoes) {
    const SearchTables tables(10, 16);
    StepsSearcher searcher(tables.Steps());
    const WideValue first = (WideValue{1} << 64) - 3000;
    const WideValue last = (WideValue{1} << 64) + 3000;
    const ResumePoint start = SliceStart(COLLATZ_PUBLISHED_RECORDS, first);
    RecordMerger merger(start);
    std::string merged;
    const BlockSequence blocks(first, last, 777);
    for (WideValue i = 0; i < blocks.Count(); ++i)
        merged += merger.Merge(searcher.Search(*blocks.At(i)));
    RunningRecords plain = start.records;
    std::string plainLines;
    for (WideValue n = first; n <= last; ++n) {
        const TrajectoryFigures figures = PlainFigures(n);
        const RecordCandidate candidate{n, figures.peak, figures.steps};
        if (plain.BeatenOnSteps(n, figures.steps)) plainLines += RecordLine(RecordKind::kSteps, candidate);
        if (plain.BeatenOnPeak(figures.peak)) plainLines += RecordLine(RecordKind::kPeak, candidate);
        plain = {std::max(plain.steps, figures.steps), std::max(plain.peak, figures.peak)};
    }
    EXPECT_EQ(StepsLines(merged), StepsLines(plainLines));

    for (const WideValue height : {WideValue{1} << 64, WideValue{1} << 100}) {
        const Block block{height - 1000, height + 1000};
        const BlockCandidates found = searcher.Search(block);
        ASSERT_FALSE(found.candidates.empty());
        EXPECT_EQ(found.candidates.front().n, height - 999) << "odd, and 7 mod 9";
        for (const RecordCandidate& c : found.candidates) {
            const TrajectoryFigures figures = PlainFigures(c.n);
            EXPECT_EQ(c.peak, figures.peak) << DecimalText(c.n);
            EXPECT_EQ(c.steps, figures.steps) << DecimalText(c.n);
        }
    }
}

// A candidate's peak past 2^128, exact: figures from Python's integers.
TEST(StepsSearcher, WeighsPeaksPast128BitsExactly) {
    const SearchTables tables(10, 16);
    StepsSearcher searcher(tables.Steps());
    const struct {
        WideValue n;
        const char* line;
    } cases[] = {
        {(WideValue{1} << 100) - 1,
         "peak\t1267650600228229401496703205375\t1030755041464022662072922259531242545404215044000"
         "\t1465\r\n"},
        {(WideValue{1} << 127) + 1,
         "peak\t170141183460469231731687303715884105729\t510423550381407695195061911147652317188"
         "\t918\r\n"},
    };
    for (const auto& c : cases) {
        const BlockCandidates found = searcher.Search({c.n, c.n});
        ASSERT_EQ(found.candidates.size(), 1u) << c.line;
        EXPECT_EQ(RecordLine(RecordKind::kPeak, found.candidates[0]), c.line);
    }
}

// 0's trajectory never ends, and a block whose first number passes its last
// holds none. The blocks that end first are asked first, so that a searcher
// taking 0's trajectory on fails here rather than hangs.
TEST(StepsSearcher, RefusesBlocksThatAreNoNumbersToSearch) {
    const SearchTables tables(10, 16);
    StepsSearcher searcher(tables.Steps());
    const std::uint64_t top = (std::uint64_t{1} << 63) - 1;
    for (const Block block : {Block{11, 10}, Block{top, 5}, Block{0, 0}, Block{0, 1000}}) {
        ASSERT_THROW(searcher.Search(block), ERangeError)
            << DecimalText(block.first) << " .. " << DecimalText(block.last);
    }
}

}  // namespace
