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
    for (const unsigned bits : {1u, 3u, 8u, 10u}) {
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

// The first fall below n within the jump from x, one step at a time: its
// ordinary steps, or 0 when the m steps stay at or above n.
std::uint64_t PlainFirstFall(WideValue x, WideValue n, unsigned bits) {
    std::uint64_t ordinarySteps = 0;
    for (unsigned t = 0; t < bits; ++t) {
        ordinarySteps += x % 2 == 1 ? 2 : 1;
        x = x % 2 == 1 ? (3 * x + 1) / 2 : x / 2;
        if (x < n) return ordinarySteps;
    }
    return 0;
}

// The fall points against the plain steps, wherever x is near n (where the
// first fall can come at any step, or just miss one) and well above it.
TEST(GlideJumpTableTest, FallPointsFindTheFirstFallExactly) {
    for (const unsigned bits : {3u, 8u, 10u}) {
        SCOPED_TRACE(bits);
        const GlideJumpTable table(bits);
        const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
        for (const WideValue start : {WideValue{1} << 20, WideValue{1} << 60, WideValue{1} << 100}) {
            for (WideValue n = start; n < start + 3000; ++n) {
                for (const WideValue x : {n, n + 1, n + 2, n + 5, n + 1000, 2 * n + 3, 5 * n + 17, 40 * n}) {
                    const GlideJump& jump = table[static_cast<std::uint64_t>(x) & mask];
                    const FallPoint* fall = table.FirstFall(jump, x, n << bits);
                    ASSERT_EQ(fall == nullptr ? 0 : fall->ordinarySteps, PlainFirstFall(x, n, bits))
                        << DecimalText(n) << " from " << DecimalText(x);
                    if (fall != nullptr) {
                        ASSERT_LT(x * jump.fallMultiplier, n << bits) << "the fall multiplier lets it through";
                    }
                }
            }
        }
    }
}

TEST(GlideJumpTableTest, RefusesSizesOutsideItsRange) {
    EXPECT_THROW(GlideJumpTable(GlideJumpTable::kSmallestBits - 1), ERangeError);
    EXPECT_THROW(GlideJumpTable(GlideJumpTable::kLargestBits + 1), ERangeError);
}

}  // namespace
