#include "records/convergence/glide_jump_table.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// m steps of x -> x / 2, x -> (3x + 1) / 2 from x, one at a time.
struct PlainJump {
    WideValue end;
    std::uint64_t ordinarySteps;
    WideValue lowest;   // after x
    WideValue highest;  // after x, 3x + 1 included
};

PlainJump StepsFrom(WideValue x, unsigned bits) {
    PlainJump plain{x, 0, ~WideValue{0}, 0};
    for (unsigned t = 0; t < bits; ++t) {
        if (plain.end % 2 == 1) {
            plain.end = 3 * plain.end + 1;
            ++plain.ordinarySteps;
            plain.highest = std::max(plain.highest, plain.end);
        }
        plain.end /= 2;
        ++plain.ordinarySteps;
        plain.lowest = std::min(plain.lowest, plain.end);
        plain.highest = std::max(plain.highest, plain.end);
    }
    return plain;
}

// Each jump of the table against the plain steps from x = 2^m q + s, for
// every s and quotients from 1 to the largest the walk jumps from, across
// 2^60, 2^64 and 2^100: its end, its steps, the smallest n it admits (its
// values all at least n) and the peak bars it admits (none passed).
TEST(GlideJumpTableTest, EveryJumpAgreesWithThePlainSteps) {
    for (const unsigned bits : {1u, 3u, 8u, 10u, 16u}) {
        SCOPED_TRACE(bits);
        const GlideJumpTable table(bits);
        const WideValue largest = WideValue{1} << GlideJumpTable::kLargestJumpedBits;
        std::vector<WideValue> quotients{1, 2, 12345};
        for (const unsigned height : {60u, 64u, 100u}) {
            const WideValue q = (WideValue{1} << height) >> bits;
            quotients.insert(quotients.end(), {q - 1, q, q + 7});
        }
        quotients.push_back((largest >> bits) - 1);
        for (const WideValue q : quotients) {
            for (std::uint64_t s = 0; s < (std::uint64_t{1} << bits); ++s) {
                const WideValue x = (q << bits) + s;
                SCOPED_TRACE(DecimalText(x));
                const PlainJump plain = StepsFrom(x, bits);
                const GlideJump& jump = table[s];
                ASSERT_EQ(q * jump.multiplier + jump.offset, plain.end);
                ASSERT_EQ(jump.ordinarySteps, plain.ordinarySteps);
                // The largest n with x * fallMultiplier >= n * 2^m.
                const WideValue n = (x * jump.fallMultiplier) >> bits;
                ASSERT_LE(n, x);
                ASSERT_GE(plain.lowest, n);
                // A bar one below the highest value must stop the jump.
                ASSERT_LE(table.QuotientsWithin(plain.highest - 1), q);
            }
        }
    }
}

// A jump the table admits for n has no value below n: checked from n itself
// upwards, where the margin is least.
TEST(GlideJumpTableTest, AdmitsNoJumpThatFallsBelowTheStart) {
    const GlideJumpTable table(8);
    for (const WideValue start : {WideValue{1} << 20, WideValue{1} << 60, WideValue{1} << 100}) {
        for (WideValue n = start; n < start + 20000; ++n) {
            for (WideValue x = n; x < n + 3; ++x) {
                const GlideJump& jump = table[static_cast<std::uint64_t>(x) & 255];
                if (x * jump.fallMultiplier < n << 8) continue;
                ASSERT_GE(StepsFrom(x, 8).lowest, n) << DecimalText(n) << " from " << DecimalText(x);
            }
        }
    }
}

TEST(GlideJumpTableTest, RefusesSizesOutsideItsRange) {
    EXPECT_THROW(GlideJumpTable(GlideJumpTable::kSmallestBits - 1), ERangeError);
    EXPECT_THROW(GlideJumpTable(GlideJumpTable::kLargestBits + 1), ERangeError);
}

}  // namespace
