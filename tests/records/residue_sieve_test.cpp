#include "records/steps/residue_sieve.h"

#include "plain_figures.h"

#include "records_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

constexpr unsigned kBits = 10;
constexpr std::uint64_t kModulus = std::uint64_t{1} << kBits;
// Every residue is tried with a = 1 .. kLastA, so each argument applies
// thousands of times.
constexpr std::uint64_t kLastA = 40;

std::vector<std::uint64_t> KeptResidues(const ResidueSieve& sieve) {
    std::vector<std::uint64_t> kept;
    sieve.ForEachKept(0, sieve.Modulus() - 1, [&kept](std::uint64_t r) { kept.push_back(r); });
    return kept;
}

class ResidueSieveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { figures_ = PlainFiguresUpTo((kLastA + 1) * kModulus); }
    static std::uint64_t Steps(std::uint64_t n) { return figures_[n].steps; }

    ResidueSieve sieve{kBits};
    static std::vector<TrajectoryFigures> figures_;
};
std::vector<TrajectoryFigures> ResidueSieveTest::figures_;

// A dropped residue takes, for every a, exactly the steps of a smaller one.
TEST_F(ResidueSieveTest, DroppedResiduesTakeTheStepsOfASmallerResidue) {
    std::set<std::uint64_t> kept;
    for (const std::uint64_t r : KeptResidues(sieve)) kept.insert(r);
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
    const std::vector<std::uint64_t> kept = KeptResidues(sieve);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
    EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](std::uint64_t r) { return r % 2 == 1; }));
    EXPECT_EQ(sieve.KeptCount(), kept.size());
}

// Where each residue's numbers are after the k steps, followed one step at
// a time from a = 1 and a = 2: two residues that agree there agree for every
// a (the value is 3^j * a + c), the smaller of them first.
std::map<std::tuple<WideValue, WideValue, std::uint64_t>, std::uint64_t> SmallestOfEachPath(unsigned bits) {
    std::map<std::tuple<WideValue, WideValue, std::uint64_t>, std::uint64_t> smallest;
    const std::uint64_t modulus = std::uint64_t{1} << bits;
    for (std::uint64_t r = 0; r < modulus; ++r) {
        const FirstStepsOfN one = FirstSteps(modulus + r, bits);
        const FirstStepsOfN two = FirstSteps(2 * modulus + r, bits);
        smallest.try_emplace({one.value, two.value, one.steps}, r);
    }
    return smallest;
}

// Below and past the 16 bits where a residue's path is taken in two pieces:
// the sieve keeps exactly the odd residues that no smaller one joins, and a
// residue dropped takes the steps of the smaller one it joins, number for
// number.
TEST(ResidueSieve, KeepsExactlyTheResiduesNoSmallerOneJoins) {
    for (const unsigned bits : {1u, 2u, 5u, 10u, 13u, 16u, 17u, 19u}) {
        SCOPED_TRACE("mod 2^" + std::to_string(bits));
        const std::uint64_t modulus = std::uint64_t{1} << bits;
        const auto smallest = SmallestOfEachPath(bits);
        std::vector<std::uint64_t> expected;
        for (std::uint64_t r = 1; r < modulus; r += 2) {
            const FirstStepsOfN one = FirstSteps(modulus + r, bits);
            const FirstStepsOfN two = FirstSteps(2 * modulus + r, bits);
            const std::uint64_t partner = smallest.at({one.value, two.value, one.steps});
            if (partner == r) {
                expected.push_back(r);
                continue;
            }
            if (bits > 13) continue;
            for (const std::uint64_t a : {1u, 2u, 3u, 1000u}) {
                ASSERT_EQ(PlainFigures(a * modulus + r).steps, PlainFigures(a * modulus + partner).steps)
                    << "residue " << r << " a " << a;
            }
        }
        EXPECT_EQ(KeptResidues(ResidueSieve(bits)), expected);
    }
}

// Residues asked for by range, across the edges of the 2^16-residue groups
// the sieve stores them in, as blocks ask for them.
TEST(ResidueSieve, GivesTheKeptResiduesOfAnyRange) {
    const ResidueSieve sieve(19);
    const std::vector<std::uint64_t> all = KeptResidues(sieve);
    const std::uint64_t group = std::uint64_t{1} << 16;
    const std::pair<std::uint64_t, std::uint64_t> ranges[] = {
        {0, 0}, {1, 1}, {0, group - 1}, {group - 5, group + 5}, {group, group},
        {group - 1, 3 * group + 1}, {100001, 100777}, {sieve.Modulus() - 9, sieve.Modulus() - 1},
    };
    for (const auto& [low, high] : ranges) {
        std::vector<std::uint64_t> expected;
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                     [&](std::uint64_t r) { return r >= low && r <= high; });
        std::vector<std::uint64_t> given;
        sieve.ForEachKept(low, high, [&given](std::uint64_t r) { given.push_back(r); });
        EXPECT_EQ(given, expected) << low << " .. " << high;
    }
}

TEST(ResidueSieve, RefusesSizesItCannotHold) {
    EXPECT_THROW(ResidueSieve(0), ERangeError);
    EXPECT_THROW(ResidueSieve(ResidueSieve::kLargestBits + 1), ERangeError);
}

}  // namespace
