/*
 * Runs the search on several threads and requires the same record lines whatever the thread count
 * and wherever it is stopped. SearchInTwoParts stops one run, rebuilds the resume point from the
 * lines written so far and continues with a second merger. Another test throws from the merging
 * callback and expects the exception to come out of Run.
 */
#include "records/parallel_search.h"

#include "records/records_lines.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

namespace {

class ParallelSearchTest : public ::testing::Test {
protected:
    // Built once for the suite and shared by both tests, then deleted after the last one.
    static void SetUpTestSuite() { tables_ = new SearchTables(10, 16); }
    static void TearDownTestSuite() { delete tables_; }
    static SearchTables* tables_;
};
SearchTables* ParallelSearchTest::tables_ = nullptr;

constexpr std::uint64_t kLast = 2000000;

// Stopped after `stopAfter` merged blocks (never with 0), then continued from
// where the first merger stood: the lines of both parts.
std::string SearchInTwoParts(const SearchTables& tables, unsigned threads, int stopAfter) {
    RecordMerger first;
    ParallelSearch search(tables, threads);
    std::string lines;
    int merged = 0;
    // The two callbacks share merged without a lock, so Run must not call them at the same time.
    search.Run(BlockSequence(1, kLast, 50000), first,
               [&](const std::string& text, std::uint64_t) {
                   lines += text;
                   ++merged;
               },
               [&] { return stopAfter != 0 && merged >= stopAfter; });
    if (first.SearchedUpTo() == kLast) return lines;
    EXPECT_GT(first.SearchedUpTo(), 0u);
    EXPECT_LT(first.SearchedUpTo(), kLast);
    // As a resumed search reads them back from its file.
    const std::optional<ResumePoint> start = ResumePointOfLines(lines, first.SearchedUpTo());
    // The bars rebuilt from the text alone must equal those the first merger held in memory.
    EXPECT_EQ(start->records, first.Records());
    RecordMerger second(*start);
    // Starting one past the last number covered neither repeats nor skips a number; either could
    // change the joined lines.
    search.Run(BlockSequence(first.SearchedUpTo() + 1, kLast, 50000), second,
               [&](const std::string& text, std::uint64_t) { lines += text; }, [] { return false; });
    return lines;
}

TEST_F(ParallelSearchTest, ThreadsAndStopsChangeNoRecord) {
    const std::string published = PublishedRecordLines(kLast);
    for (const unsigned threads : {1u, 2u, 5u}) {
        for (const int stopAfter : {0, 1, 17}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, stop after " + std::to_string(stopAfter));
            EXPECT_EQ(SearchInTwoParts(*tables_, threads, stopAfter), published);
        }
    }
}

TEST_F(ParallelSearchTest, AFailureInMergingEndsTheWorkersAndComesBack) {
    RecordMerger merger;
    ParallelSearch search(*tables_, 2);
    // Blocks up to 100000 merge normally, so the failure comes while the search is under way. If
    // Run kept waiting for its workers, this test would hang rather than fail.
    EXPECT_THROW(search.Run(BlockSequence(1, kLast, 10000), merger,
                            [](const std::string&, std::uint64_t upTo) {
                                if (upTo > 100000) throw EInOutError(112, "Disk full");
                            },
                            [] { return false; }),
                 EInOutError);
}

}  // namespace
