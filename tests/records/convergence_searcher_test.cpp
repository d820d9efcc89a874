#include "records/convergence/convergence_searcher.h"

#include "plain_figures.h"
#include "records_test_support.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr RecordKinds kPeakAndGlide{false, true, true};

// Records as lines "glide n value" / "peak n value", in order of n.
using RecordLines = std::vector<std::string>;

std::string Line(const char* kind, WideValue n, const TrajectoryPeak& value) {
    return std::string(kind) + " " + DecimalText(n) + " " + DecimalText(value);
}

// What a range searched block by block gives when the blocks are merged in
// order against the running bars, as the program merges them.
struct RangeResult {
    RecordLines records;
    std::uint64_t checksum = 0;
    std::uint64_t covered = 0;
};

RangeResult SearchRange(const GlideSieve& sieve, WideValue first, WideValue last,
                        std::uint64_t blockSize, const RecordKinds& kinds,
                        RunningRecords bars = {}) {
    ConvergenceSearcher searcher(sieve);
    RangeResult result;
    for (WideValue from = first;; from += blockSize) {
        const WideValue to = std::min<WideValue>(last, from + blockSize - 1);
        const ConvergenceFindings block = searcher.Search(from, to, bars, kinds);
        result.checksum += block.checksum;
        result.covered += block.covered;
        for (const RecordCandidate& c : block.candidates) {
            if (kinds.glide && c.n >= 2 && c.glide > bars.glide) {
                result.records.push_back(Line("glide", c.n, c.glide));
                bars.glide = c.glide;
            }
            if (kinds.peak && c.peak > bars.peak) {
                result.records.push_back(Line("peak", c.n, c.peak));
                bars.peak = c.peak;
            }
        }
        if (to == last) break;
    }
    return result;
}

RecordLines OfKind(const RecordLines& lines, const std::string& kind) {
    RecordLines kept;
    for (const auto& line : lines) {
        if (line.rfind(kind + " ", 0) == 0) kept.push_back(line);
    }
    return kept;
}

// 1 .. kLast followed one step at a time, as far as a test needs: the
// records of both kinds and the glide of every number.
constexpr std::uint64_t kLast = 10000000;

class ConvergenceSearcherTest : public ::testing::Test {
protected:
    static void FollowUpTo(std::uint64_t last) {
        // Never shrunk: a later test may ask for less than an earlier one followed.
        glides_.resize(std::max<std::size_t>(glides_.size(), last + 1));
        for (std::uint64_t n = followedTo_ + 1; n <= last; ++n) {
            if (n >= 2) {
                glides_[n] = static_cast<std::uint16_t>(PlainGlide(n).glide);
                if (glides_[n] > longest_) {
                    longest_ = glides_[n];
                    records_.push_back(Line("glide", n, longest_));
                }
            }
            const std::uint64_t peak = PlainPeak(n);
            if (peak > highest_) {
                highest_ = peak;
                records_.push_back(Line("peak", n, peak));
            }
        }
        followedTo_ = std::max(followedTo_, last);
    }
    // The checksum's definition, number by number.
    static std::uint64_t PlainChecksum(std::uint64_t first, std::uint64_t last) {
        std::uint64_t sum = 0;
        for (std::uint64_t n = std::max<std::uint64_t>(first, 2); n <= last; ++n) {
            if (ThreeSquaredKeeps(n % 9)) sum += glides_[n];
        }
        return sum;
    }
    // A slice past 1 starts from the records below it, as the program's would.
    static RunningRecords BarsBelow(std::uint64_t first) {
        if (first == 1) return {};
        std::uint64_t highest = 0;
        for (std::uint64_t n = 1; n < first; ++n) highest = std::max(highest, PlainPeak(n));
        return {0, WideValue{highest}, *std::max_element(glides_.begin(), glides_.begin() + first)};
    }
    static RecordLines PlainRecordsUpTo(std::uint64_t last) {
        RecordLines lines;
        for (const auto& line : records_) {
            const auto n = std::stoull(line.substr(line.find(' ') + 1));
            if (n <= last) lines.push_back(line);
        }
        return lines;
    }

    static std::vector<std::uint16_t> glides_;
    static RecordLines records_;
    static std::uint64_t followedTo_;
    static std::uint64_t longest_;
    static std::uint64_t highest_;
};
std::vector<std::uint16_t> ConvergenceSearcherTest::glides_;
RecordLines ConvergenceSearcherTest::records_;
std::uint64_t ConvergenceSearcherTest::followedTo_ = 0;
std::uint64_t ConvergenceSearcherTest::longest_ = 0;
std::uint64_t ConvergenceSearcherTest::highest_ = 0;

TEST_F(ConvergenceSearcherTest, FindsTheRecordsToTenMillion) {
    FollowUpTo(kLast);
    const GlideSieve sieve(16);
    // Blocks that start anywhere within the sieve's 2^16.
    const RangeResult found =
        SearchRange(sieve, 1, kLast, 999983, kPeakAndGlide);
    EXPECT_EQ(found.records, PlainRecordsUpTo(kLast));
    EXPECT_EQ(found.checksum, PlainChecksum(1, kLast));
    EXPECT_EQ(found.covered, kLast);

    // The published path records (data/published.tsv) and the glide
    // records' holders (OEIS A060412).
    RecordLines published;
    std::istringstream lines(PublishedRecordLines(kLast));
    std::string kind, n, peak, steps;
    while (std::getline(lines, kind, '\t') && std::getline(lines, n, '\t') &&
           std::getline(lines, peak, '\t') && std::getline(lines, steps)) {
        if (kind == "peak") published.push_back("peak " + n + " " + peak);
    }
    EXPECT_EQ(OfKind(found.records, "peak"), published);
    std::vector<std::string> holders;
    for (const auto& line : OfKind(found.records, "glide")) {
        holders.push_back(line.substr(6, line.rfind(' ') - 6));
    }
    const std::vector<std::string> a060412{"2",      "3",      "7",      "27",      "703",
                                           "10087",  "35655",  "270271", "362343",  "381727",
                                           "626331", "1027431", "1126015", "8088063"};
    EXPECT_EQ(holders, a060412);
}

TEST_F(ConvergenceSearcherTest, EachKindAloneFindsItsRecords) {
    const GlideSieve sieve(12);
    constexpr std::uint64_t last = 2000000;
    FollowUpTo(last);
    for (const auto& [kinds, kind] : {std::pair{RecordKinds{false, true, false}, "peak"},
                                      std::pair{RecordKinds{false, false, true}, "glide"}}) {
        const RangeResult found = SearchRange(sieve, 1, last, 300007, kinds);
        EXPECT_EQ(found.records, OfKind(PlainRecordsUpTo(last), kind)) << kind;
        EXPECT_EQ(found.checksum, PlainChecksum(1, last)) << kind;
    }
}

// The same range split into other blocks, with other sieves, gives the same
// records and the same checksum.
TEST_F(ConvergenceSearcherTest, ChecksumAndRecordsAddUpOverAnySplit) {
    const struct {
        unsigned bits;
        std::uint64_t first, last, blockSize;
    } splits[] = {
        {8, 1, 3000000, 3000000},  {12, 1, 3000000, 1 << 20}, {16, 1, 3000000, 65537},
        {16, 1, 3000000, 4093},    {20, 1, 3000000, 777777},  {10, 1, 30000, 1},
        {9, 2000000, 2100000, 17}, {13, 2000000, 2100000, 100001},
    };
    FollowUpTo(3000000);
    for (const auto& split : splits) {
        SCOPED_TRACE(std::to_string(split.bits) + " bits, blocks of " +
                     std::to_string(split.blockSize) + " from " + std::to_string(split.first));
        const GlideSieve sieve(split.bits);
        const RangeResult found = SearchRange(sieve, split.first, split.last, split.blockSize,
                                              kPeakAndGlide, BarsBelow(split.first));
        EXPECT_EQ(found.checksum, PlainChecksum(split.first, split.last));
        EXPECT_EQ(found.covered, split.last - split.first + 1);
        RecordLines expected;
        for (const auto& line : PlainRecordsUpTo(split.last)) {
            const auto n = std::stoull(line.substr(line.find(' ') + 1));
            if (n >= split.first) expected.push_back(line);
        }
        EXPECT_EQ(found.records, expected);
    }
}

// Searchers on several threads share one sieve, each with its own blocks.
TEST_F(ConvergenceSearcherTest, ThreadsShareOneSieve) {
    const GlideSieve sieve(12);
    constexpr std::uint64_t first = 1000000;
    constexpr std::uint64_t last = 1400000;
    FollowUpTo(last);
    const RunningRecords bars = BarsBelow(first);
    std::uint64_t checksums[2] = {};
    std::vector<std::thread> threads;
    for (std::uint64_t half = 0; half < 2; ++half) {
        threads.emplace_back([&, half] {
            ConvergenceSearcher searcher(sieve);
            const std::uint64_t from = first + half * (last - first + 1) / 2;
            const std::uint64_t to = half == 0 ? from + (last - first + 1) / 2 - 1 : last;
            checksums[half] = searcher.Search(from, to, bars, kPeakAndGlide).checksum;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(checksums[0] + checksums[1], PlainChecksum(first, last));
}

// Far up, where the values need 128 bits and some pass them: the
// candidates are the numbers the 3^2 sieve keeps whose glide, or whose
// climb before falling and then whole peak, beats the running bar of a kind
// searched. 2^100 - 1 climbs past 2^128 before it falls. From 2^57 the
// followed numbers jump (glide_jump_table.h): around 2^60 in 64 bits and
// across them, and to 2^112, past which they no longer jump. Each kind
// alone too: searched together, a number whose climb passes the peak bar
// may be a candidate for its glide alone, which hides a lost climb.
TEST(ConvergenceSearcherFarUpTest, FollowsPast64And128Bits) {
    const WideValue two64 = WideValue{1} << 64;
    const WideValue two100 = WideValue{1} << 100;
    const WideValue two60 = WideValue{1} << 60;
    const WideValue two112 = WideValue{1} << 112;
    const GlideSieve sieve(12);
    // Bars as low as lets the sieve drop every number it can: the most
    // candidates the sieved search gives.
    const auto lowestBars = [&sieve](WideValue last) {
        const ClimbBound climb = sieve.DeterminedClimb();
        const WideValue a = last >> sieve.Bits();
        return RunningRecords{0, a * climb.perA + climb.base, sieve.LongestDeterminedGlide()};
    };
    const struct {
        WideValue first, last;
    } blocks[] = {{two60 - 6000, two60 + 6000},
                  {two64 - 6000, two64 + 6000},
                  {two100 - 3000, two100 + 3000},
                  {two112 - 3000, two112 + 3000}};
    // With the fewest candidates each gives in every block, so that none is
    // searched for nothing.
    const struct {
        RecordKinds kinds;
        std::size_t fewest;
    } searches[] = {{kPeakAndGlide, 5}, {{false, true, false}, 3}, {{false, false, true}, 3}};
    for (const auto& [kinds, fewest] : searches) {
        for (const auto& block : blocks) {
            SCOPED_TRACE(KindsText(kinds) + " from " + DecimalText(block.first));
            ConvergenceSearcher searcher(sieve);
            // Split in two at an odd place, carrying the bars over.
            const WideValue middle = block.first + 4321;
            const RunningRecords start = lowestBars(block.last);
            std::vector<RecordCandidate> found;
            std::uint64_t checksum = 0;
            std::uint64_t followed = 0;
            RunningRecords bars = start;
            for (const auto& [from, to] : {std::pair{block.first, middle - 1}, std::pair{middle, block.last}}) {
                ConvergenceFindings part = searcher.Search(from, to, bars, kinds);
                checksum += part.checksum;
                followed += part.followed;
                for (auto& c : part.candidates) {
                    if (kinds.glide && c.glide > bars.glide) bars.glide = c.glide;
                    if (kinds.peak && c.peak > bars.peak) bars.peak = c.peak;
                    found.push_back(std::move(c));
                }
            }
            std::vector<RecordCandidate> expected;
            std::uint64_t plainChecksum = 0;
            TrajectoryPeak peakBar = start.peak;
            std::uint64_t glideBar = start.glide;
            for (WideValue n = block.first; n <= block.last; ++n) {
                if (!ThreeSquaredKeeps(static_cast<unsigned>(n % 9))) continue;
                const auto figures = PlainGlide(BigNumber(n));
                plainChecksum += figures.glide;
                const bool longer = kinds.glide && figures.glide > glideBar;
                // A number whose values stay within the bar until it falls below
                // itself has no higher peak than a smaller number; one followed
                // for its glide shows its whole peak anyway.
                if (!longer && (!kinds.peak || TrajectoryPeak::Of(BigValueOf(figures.climb)) <= peakBar)) continue;
                const TrajectoryPeak peak = TrajectoryPeak::Of(BigValueOf(PlainPeak(BigNumber(n))));
                const bool higher = kinds.peak && peak > peakBar;
                if (!longer && !higher) continue;
                expected.push_back({n, peak, PlainSteps(BigNumber(n)), figures.glide});
                if (longer) glideBar = figures.glide;
                if (higher) peakBar = peak;
            }
            EXPECT_EQ(found, expected);
            EXPECT_GE(expected.size(), fewest);
            EXPECT_EQ(checksum, plainChecksum);
            // The sieves worked: most numbers were never followed.
            EXPECT_LT(followed, (block.last - block.first) / 4);
        }
    }
}

TEST(ConvergenceSearcherRangeTest, RefusesBlocksWithoutNumbers) {
    const GlideSieve sieve(8);
    ConvergenceSearcher searcher(sieve);
    const auto kinds = kPeakAndGlide;
    EXPECT_THROW(searcher.Search(0, 10, {}, kinds), ERangeError);
    EXPECT_THROW(searcher.Search(11, 10, {}, kinds), ERangeError);
    EXPECT_THROW(searcher.Search(1, WideValue{1} << 65, {}, kinds), ERangeError);
}

}  // namespace
