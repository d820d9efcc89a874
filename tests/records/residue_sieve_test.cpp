#include "records/residue_sieve.h"

#include "records/jump_table.h"

#include "records_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

constexpr unsigned kBits = 10;
constexpr std::uint64_t kModulus = std::uint64_t{1} << kBits;
// Every residue is tried with a = 1 .. kLastA, so each argument applies
// thousands of times.
constexpr std::uint64_t kLastA = 40;

class ResidueSieveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { figures_ = PlainFiguresUpTo((kLastA + 1) * kModulus); }
    static std::uint64_t Steps(std::uint64_t n) { return figures_[n].steps; }

    ResidueSieve sieve{kBits};
    static std::vector<TrajectoryFigures> figures_;
};
std::vector<TrajectoryFigures> ResidueSieveTest::figures_;

// The k steps of x -> x / 2, x -> (3x + 1) / 2 from n, one at a time: the
// value reached and the ordinary steps they stand for.
struct StepsOfN {
    WideValue value;
    std::uint64_t steps;
};

StepsOfN FollowKSteps(std::uint64_t n, unsigned k) {
    StepsOfN result{n, 0};
    for (unsigned t = 0; t < k; ++t) {
        if (result.value % 2 == 1) {
            result.value = 3 * result.value + 1;
            ++result.steps;
        }
        result.value /= 2;
        ++result.steps;
    }
    return result;
}

TEST_F(ResidueSieveTest, EachMapTakesItsNumbersWhereTheirStepsGo) {
    for (const ResidueMap& map : sieve.StepsResidues()) {
        for (std::uint64_t a = 1; a <= kLastA; ++a) {
            const StepsOfN steps = FollowKSteps(a * kModulus + map.residue, kBits);
            ASSERT_EQ(steps.value, WideValue{map.multiplier} * a + map.offset) << map.residue;
            ASSERT_EQ(steps.steps, map.steps) << map.residue;
        }
    }
}

// A dropped residue takes, for every a, exactly the steps of a smaller one.
TEST_F(ResidueSieveTest, DroppedResiduesTakeTheStepsOfASmallerResidue) {
    std::set<std::uint32_t> kept;
    for (const ResidueMap& map : sieve.StepsResidues()) kept.insert(map.residue);
    int dropped = 0;
    for (std::uint32_t r = 1; r < kModulus; r += 2) {
        if (kept.count(r) != 0) continue;
        ++dropped;
        bool partnerFound = false;
        for (std::uint32_t smaller = 0; smaller < r && !partnerFound; ++smaller) {
            partnerFound = true;
            for (std::uint64_t a = 1; a <= kLastA && partnerFound; ++a) {
                partnerFound = Steps(a * kModulus + smaller) == Steps(a * kModulus + r);
            }
        }
        EXPECT_TRUE(partnerFound) << "residue " << r;
    }
    EXPECT_GT(dropped, 100);
}

TEST_F(ResidueSieveTest, KeptResiduesAreTheOddOnesInOrder) {
    const std::vector<ResidueMap>& kept = sieve.StepsResidues();
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                               [](const auto& x, const auto& y) { return x.residue < y.residue; }));
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](const auto& m) { return m.residue % 2 == 1; }));
}

// Every jump against its sixteen steps taken one at a time, from the smallest
// a on and from one whose values pass 64 bits.
TEST(JumpTable, EachJumpTakesItsNumbersSixteenStepsOn) {
    const JumpTable jumps;
    constexpr std::uint64_t kJumpModulus = std::uint64_t{1} << JumpTable::kBits;
    for (std::uint64_t r = 0; r < kJumpModulus; ++r) {
        const JumpTable::Jump& jump = jumps.For(r);
        for (const std::uint64_t a : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{1} << 47}) {
            const StepsOfN steps = FollowKSteps(a * kJumpModulus + r, JumpTable::kBits);
            ASSERT_EQ(steps.value, WideValue{jump.multiplier} * a + jump.offset) << r << " a " << a;
            ASSERT_EQ(steps.steps, jump.steps) << r;
        }
    }
}

TEST(ResidueSieve, RefusesSizesItCannotHold) {
    EXPECT_THROW(ResidueSieve(0), ERangeError);
    EXPECT_THROW(ResidueSieve(ResidueSieve::kLargestBits + 1), ERangeError);
}

}  // namespace
