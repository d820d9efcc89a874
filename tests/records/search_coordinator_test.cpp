/*
 * Runs whole searches of 1 .. 2000000 with different mixes of threads and a faked remote worker,
 * and expects the same record lines and checksum from each. The expected values come from
 * published records and from numbers followed one by one, apart from the coordinator. A search may
 * be stopped part way and continued by a second coordinator, which starts from the first one's
 * lines, end point and checksum. Two more tests end a run early: by the remote worker's stop, and
 * by an exception from the output.
 */
#include "records/engine/search_coordinator.h"

#include "plain_figures.h"
#include "platform/rtl/exceptions.h"
#include "records/blocks/block_searcher.h"
#include "records/engine/collected_lines.h"
#include "records/files/resume_from_lines.h"
#include "records/lines/record_line.h"
#include "records/residues/three_squared_sieve.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

class SearchCoordinatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tables_ = new SearchTables(10, 16); }
    static void TearDownTestSuite() { delete tables_; }
    static SearchTables* tables_;
};
SearchTables* SearchCoordinatorTest::tables_ = nullptr;

constexpr std::uint64_t kLast = 2000000;
constexpr std::uint64_t kBlockSize = 50000;
// Must not be 0, which Run() returns for a search that reached its limit.
constexpr int kInterrupt = 2;
constexpr RecordKinds kEveryKind{true, true, true};

// A worker in another process, as the coordinator sees one: holds up to
// three blocks and answers the latest first, so that answers come out of
// order; asks for a stop after `stopAfter` answers (never with 0).
class FakeRemote final : public RemoteWorkers {
public:
    FakeRemote(const SearchTables& tables, int stopAfter) : searcher_(tables), stopAfter_(stopAfter) {}

    std::uint64_t Threads() const noexcept override { return 2; }
    std::chrono::microseconds PollInterval() const noexcept override { return std::chrono::microseconds(100); }
    bool Exchange(BlockDesk& desk) override {
        // Refilling before each answer keeps the oldest blocks waiting: holding A, B and C it
        // answers C, then takes D and answers D, so A and B come back only once the desk gives no
        // more.
        while (held_.size() < 3) {
            const std::optional<BlockAssignment> assignment = desk.NextBlock();
            if (!assignment) break;
            held_.push_back(*assignment);
        }
        if (held_.empty()) return false;
        const BlockAssignment latest = held_.back();
        held_.pop_back();
        // The block is searched here, within the call, so those still held have cost no work yet
        // and can simply be dropped.
        desk.Found(searcher_.Search(latest));
        ++answered_;
        return true;
    }
    int StopSignal() const noexcept override { return stopAfter_ != 0 && answered_ >= stopAfter_ ? kInterrupt : 0; }
    void Finish() override { finished_ = true; }
    void Abandon() override {
        abandoned_ = true;
        // The same remote serves the resumed search too, and a block left from the stopped one
        // would be answered at the wrong desk.
        held_.clear();
    }

    bool finished_ = false;
    bool abandoned_ = false;

private:
    BlockSearcher searcher_;
    std::vector<BlockAssignment> held_;
    int stopAfter_;
    int answered_ = 0;
};

struct Workers {
    unsigned threads;
    bool remote;
};

struct SearchResult {
    std::string lines;
    std::uint64_t checksum = 0;
};

// One search of every kind of 1 .. kLast, stopped once `stopAt` is searched
// (never with 0) and continued from what its output holds, as --resume does:
// the lines of both parts and the checksum of the whole.
SearchResult SearchInTwoParts(const SearchTables& tables, Workers workers, std::uint64_t stopAt) {
    SearchCoordinator::Setup setup;
    setup.limit = kLast;
    setup.threads = workers.threads;
    setup.blockSize = kBlockSize;
    CollectedLines first({}, kEveryKind);
    // The stop signal needs the coordinator, which is itself built from the setup holding the
    // signal. The pointer breaks that circle, and must be set before Run(), as the lambda
    // dereferences it when stopAt is not 0.
    SearchCoordinator* running = nullptr;
    setup.stopSignal = [&] { return stopAt != 0 && running->SearchedUpTo() >= stopAt ? kInterrupt : 0; };
    std::uint64_t toldStoppedAt = 0;
    setup.stopped = [&](std::uint64_t searchedUpTo) { toldStoppedAt = searchedUpTo; };
    FakeRemote remote(tables, 0);
    SearchCoordinator search(setup, tables, first, workers.remote ? &remote : nullptr);
    running = &search;
    const int stopSignal = search.Run();
    EXPECT_TRUE(first.Closed());
    EXPECT_EQ(first.Checkpointed(), search.SearchedUpTo());
    if (stopAt == 0) {
        EXPECT_EQ(stopSignal, 0);
        EXPECT_EQ(search.SearchedUpTo(), kLast);
        EXPECT_EQ(remote.finished_, workers.remote);
        return {first.Lines(), first.Checked().sum};
    }
    EXPECT_EQ(stopSignal, kInterrupt);
    EXPECT_EQ(toldStoppedAt, search.SearchedUpTo());
    EXPECT_EQ(remote.abandoned_, workers.remote);
    EXPECT_LT(search.SearchedUpTo(), kLast);
    std::optional<ResumePoint> start =
        ResumePointOfLines(first.Lines(), {}, search.SearchedUpTo(), kEveryKind);
    EXPECT_TRUE(start);
    // The first part's sum goes along, so that the second output counts on from it. That is why
    // the second sum is returned alone, while the lines of both parts are joined.
    start->checked = first.Checked();
    CollectedLines second(*start, kEveryKind);
    // The old signal still looks at the first coordinator, which has passed stopAt, and would stop
    // this run at once.
    setup.stopSignal = [] { return 0; };
    SearchCoordinator resumed(setup, tables, second, workers.remote ? &remote : nullptr);
    EXPECT_EQ(resumed.Run(), 0);
    return {first.Lines() + second.Lines(), second.Checked().sum};
}

// The records of every kind up to kLast from what others computed: the
// published steps and path records, and the glide records' holders (OEIS
// A060412) with their figures followed plainly; in order of n, a number's
// lines in the order steps, peak, glide.
std::string PublishedLinesOfEveryKind() {
    std::vector<std::pair<std::uint64_t, std::string>> lines;
    std::istringstream published(PublishedRecordLines(kLast));
    for (std::string line; std::getline(published, line);) {
        // The number is the second field: stoull starts after the first tab and ends at the next,
        // so a line for 27 is keyed by 27. getline took the line feed off, so it is put back.
        lines.emplace_back(std::stoull(line.substr(line.find('\t') + 1)), line + "\n");
    }
    for (const std::uint64_t n : {2, 3, 7, 27, 703, 10087, 35655, 270271, 362343, 381727, 626331,
                                  1027431, 1126015}) {
        const TrajectoryFigures figures = PlainFigures(n);
        lines.emplace_back(n, RecordLine(RecordKind::kGlide, {n, figures.peak, figures.steps, PlainGlide(n).glide}));
    }
    // Comparing n alone and keeping ties in place leaves a number's glide line, added last, behind
    // its steps and peak lines.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string all;
    for (const auto& [n, line] : lines) all += line;
    return all;
}

// The checksum's definition, number by number.
std::uint64_t PlainChecksum() {
    // Begins at 2, since 1 never falls below itself. A sum comes out the same in whatever order
    // blocks are answered, so one value serves every mix of workers.
    std::uint64_t sum = 0;
    for (std::uint64_t n = 2; n <= kLast; ++n) {
        if (ThreeSquaredKeeps(n % 9)) sum += PlainGlide(n).glide;
    }
    return sum;
}

TEST_F(SearchCoordinatorTest, ThreadsRemoteWorkersAndStopsChangeNoRecordNorTheChecksum) {
    const std::string published = PublishedLinesOfEveryKind();
    const std::uint64_t checksum = PlainChecksum();
    const Workers workerKinds[] = {{1, false}, {2, false}, {5, false}, {0, true}, {2, true}};
    for (const Workers workers : workerKinds) {
        // 0 runs straight through, 1 stops once anything is searched, and the last stops at 850000
        // or later, 17 of the 40 blocks.
        for (const std::uint64_t stopAt : {std::uint64_t{0}, std::uint64_t{1}, 17 * kBlockSize}) {
            SCOPED_TRACE(std::to_string(workers.threads) + " threads" + (workers.remote ? " and a remote worker" : "") +
                         ", stop at " + std::to_string(stopAt));
            const SearchResult found = SearchInTwoParts(*tables_, workers, stopAt);
            EXPECT_EQ(found.lines, published);
            EXPECT_EQ(found.checksum, checksum);
        }
    }
}

TEST_F(SearchCoordinatorTest, AStopOnARemoteWorkerStopsTheSearch) {
    SearchCoordinator::Setup setup;
    setup.limit = kLast;
    setup.threads = 1;
    setup.blockSize = kBlockSize;
    CollectedLines output;
    // No stopSignal is set here, so the stop can only come from the remote worker, after its fifth
    // answer.
    FakeRemote remote(*tables_, 5);
    SearchCoordinator search(setup, *tables_, output, &remote);
    EXPECT_EQ(search.Run(), kInterrupt);
    EXPECT_TRUE(remote.abandoned_);
    EXPECT_LT(search.SearchedUpTo(), kLast);
}

// An output that fails at its fifth write, as a full disk would.
class FailingOutput final : public SearchOutput {
public:
    const ResumePoint& Start() const noexcept override { return start_; }
    const RecordKinds& Kinds() const noexcept override { return kinds_; }
    void Append(std::string_view) override {
        // Only the fifth write throws. Later ones would succeed, so a coordinator that swallowed
        // the failure would end normally and fail the test.
        if (++appends_ == 5) throw EInOutError(112, "Disk full");
    }
    void Checkpoint(WideValue, const WorkChecksum&) override {}
    void Close() override {}

private:
    ResumePoint start_;
    RecordKinds kinds_;
    int appends_ = 0;
};

TEST_F(SearchCoordinatorTest, AFailureOfTheOutputEndsTheThreadsAndComesBack) {
    SearchCoordinator::Setup setup;
    setup.limit = kLast;
    setup.threads = 2;
    setup.blockSize = 10000;
    FailingOutput output;
    SearchCoordinator search(setup, *tables_, output);
    EXPECT_THROW(search.Run(), EInOutError);
}

}  // namespace
