/*
 * Holds the residue sieve for glides against figures computed one step at a time.
 * CheckEveryResidue expands each residue r into numbers a * 2^k + r and tests either its fixed
 * glide or its entry in the followed list, with the climb bounds that grow linearly in a. The
 * remaining tests cover the glide sums, the classes modulo 9 that are dropped, an inequality used
 * in the sieve's proof, and sizes that must be refused.
 */
#include "records/convergence/glide_sieve.h"

#include "plain_figures.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Each residue's claim checked against the numbers a * 2^k + r of the given
// a's, one number at a time.
void CheckEveryResidue(const GlideSieve& sieve, const std::vector<WideValue>& as) {
    // Maps a residue to its place in Followed(), with -1 for absent. The loop also proves the list
    // strictly sorted by residue modulo 9, then by residue.
    std::vector<int> followedAt(sieve.Modulus(), -1);
    const auto& followed = sieve.Followed();
    for (std::size_t i = 0; i < followed.size(); ++i) {
        ASSERT_EQ(followedAt[followed[i].residue], -1) << "listed twice";
        ASSERT_TRUE(i == 0 || std::pair(followed[i - 1].residue % 9, followed[i - 1].residue) <
                                  std::pair(followed[i].residue % 9, followed[i].residue));
        followedAt[followed[i].residue] = static_cast<int>(i);
    }
    for (const WideValue a : as) {
        const WideValue base = a << sieve.Bits();
        for (std::uint64_t r = 0; r < sieve.Modulus(); ++r) {
            const WideValue n = base + r;
            const unsigned glide = sieve.DeterminedGlide(r);
            const int index = followedAt[r];
            SCOPED_TRACE(DecimalText(n));
            ASSERT_NE(glide == 0, index == -1) << "a residue is either determined or followed";
            if (glide != 0) {
                const auto plain = PlainGlide(n);
                ASSERT_EQ(glide, plain.glide);
                ASSERT_LE(glide, sieve.LongestDeterminedGlide());
                const ClimbBound bound = sieve.DeterminedClimb();
                ASSERT_LE(plain.climb, a * bound.perA + bound.base);
                continue;
            }
            const FollowedResidue& entry = followed[static_cast<std::size_t>(index)];
            const auto ofItsClass = sieve.FollowedOfClass(static_cast<unsigned>(r % 9));
            // Comparing addresses shows that FollowedOfClass gives a stretch of Followed() itself,
            // not a copy.
            ASSERT_TRUE(&entry >= ofItsClass.data() && &entry < ofItsClass.data() + ofItsClass.size());
            const FirstStepsOfN steps = FirstSteps(n, sieve.Bits());
            ASSERT_FALSE(steps.fell);
            // After k halvings the value is linear in a. With k = 8 and r = 255 all eight steps
            // are odd, so 256a + 255 reaches 6561a + 6560 after 8 + 8 = 16 ordinary steps; a = 1
            // takes 511 to 13121.
            ASSERT_EQ(steps.value, WideValue{sieve.PowerOfThree(entry.odd)} * a + entry.offset);
            ASSERT_EQ(steps.steps, sieve.Bits() + entry.odd);
            const ClimbBound climb = sieve.FollowedClimb();
            ASSERT_LE(steps.highest, a * climb.perA + climb.base);
            ASSERT_LE(sieve.PowerOfThree(entry.odd), sieve.LargestMultiplier());
            ASSERT_LE(entry.offset, sieve.LargestOffset());
        }
    }
}

TEST(GlideSieveTest, EveryResidueHoldsForSmallAndLargeNumbers) {
    for (const unsigned bits : {8u, 11u}) {
        SCOPED_TRACE(bits);
        const GlideSieve sieve(bits);
        std::vector<WideValue> as;
        // Starting at a = 1 keeps n at 2^bits or above. With a = 0 the numbers 0 and 1 would come
        // up, which never fall below themselves, so PlainGlide would not end.
        for (WideValue a = 1; a <= 24; ++a) as.push_back(a);
        const WideValue two64 = WideValue{1} << 64;
        // Around 2^64 and 2^100, where the values need 128 bits.
        as.push_back((two64 >> bits) - 1);
        as.push_back(two64 >> bits);
        as.push_back((WideValue{1} << (100 - bits)) + 12345);
        CheckEveryResidue(sieve, as);
    }
}

TEST(GlideSieveTest, SumsTheDeterminedGlidesOfTheKeptNumbers) {
    const GlideSieve sieve(14);
    const struct {
        std::uint64_t first, last;
    } ranges[] = {{0, sieve.Modulus() - 1}, {0, 0}, {4095, 4096}, {1, 12289}, {777, 16000}};
    for (unsigned base9 = 0; base9 < 9; ++base9) {
        for (const auto& range : ranges) {
            std::uint64_t sum = 0;
            for (std::uint64_t r = range.first; r <= range.last; ++r) {
                if (ThreeSquaredKeeps((base9 + r % 9) % 9)) sum += sieve.DeterminedGlide(r);
            }
            EXPECT_EQ(sieve.DeterminedGlideSum(range.first, range.last, base9), sum)
                << base9 << ": " << range.first << " .. " << range.last;
        }
    }
}

// The smaller number that beats each n the 3^2 sieve drops glides longer
// and climbs at least as high.
TEST(GlideSieveTest, ThreeSquaredDropsOnlyBeatenNumbers) {
    for (std::uint64_t n = 5; n < 200000; ++n) {
        if (ThreeSquaredKeeps(n % 9)) continue;
        // Both formulas give a number whose path runs through n: 3k + 2 comes from 2k + 1 in two
        // steps, 9k + 4 from 8k + 3 in five (11, 34, 17, 52, 26, 13). No value on the way falls
        // below the smaller number, so its glide outlasts n's. The loop starts past 2, whose
        // partner 1 has no glide.
        const std::uint64_t smaller = n % 3 == 2 ? 2 * (n / 3) + 1 : 8 * (n / 9) + 3;
        ASSERT_LT(smaller, n);
        const auto beaten = PlainGlide(WideValue{n});
        const auto beating = PlainGlide(WideValue{smaller});
        ASSERT_GT(beating.glide, beaten.glide) << n;
        ASSERT_GE(PlainPeak(WideValue{smaller}), PlainPeak(WideValue{n})) << n;
    }
}

// The last step of the proof that a path's numbers all fall at a step or none
// do (glide_sieve.cpp), for every size the sieve takes: 2^t - 3^j >=
// (3/2)^j - 1 whenever 3^j < 2^t <= 2^32, times 2^j to stay in integers.
TEST(GlideSieveTest, EveryPathFallsOrNone) {
    for (unsigned t = 1; t <= GlideSieve::kLargestBits; ++t) {
        WideValue powerOfThree = 1;
        for (unsigned j = 0; powerOfThree < (WideValue{1} << t); ++j, powerOfThree *= 3) {
            const WideValue gap = (WideValue{1} << t) - powerOfThree;
            // With t = 8 and j = 5 the gap is 256 - 243 = 13, and 13 * 32 = 416 is at least 243 -
            // 32 = 211. The right side cannot wrap, since 3^j is never below 2^j.
            EXPECT_GE(gap << j, powerOfThree - (WideValue{1} << j)) << "t " << t << ", j " << j;
        }
    }
}

TEST(GlideSieveTest, RefusesSizesOutsideItsRange) {
    EXPECT_THROW(GlideSieve(GlideSieve::kSmallestBits - 1), ERangeError);
    EXPECT_THROW(GlideSieve(GlideSieve::kLargestBits + 1), ERangeError);
}

}  // namespace
