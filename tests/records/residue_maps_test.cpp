#include "records/residues/residue_maps.h"

#include "plain_figures.h"

#include <gtest/gtest.h>

namespace {

// Every residue's map against its k steps taken one at a time, below and past
// the 16 bits where the map is taken in two pieces, from a = 1 on and from an
// a that takes the values past 64 bits.
TEST(ResidueMaps, EachMapTakesItsNumbersWhereTheirStepsGo) {
    for (const unsigned bits : {1u, 7u, 16u, 17u, 23u, 32u}) {
        const ResidueMaps maps(bits);
        const std::uint64_t modulus = std::uint64_t{1} << bits;
        // Every residue up to 2^17, a spread of them past that.
        const std::uint64_t stride = bits <= 17 ? 1 : modulus / 100003;
        for (std::uint64_t r = 0; r < modulus; r += stride) {
            const ResidueMap map = maps.Of(r);
            ASSERT_EQ(map.residue, r);
            for (const std::uint64_t a : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{1} << 40}) {
                const FirstStepsOfN steps = FirstSteps(WideValue{a} * modulus + r, bits);
                ASSERT_EQ(steps.value, WideValue{map.multiplier} * a + map.offset) << r << " mod 2^" << bits;
                ASSERT_EQ(steps.steps, map.steps) << r << " mod 2^" << bits;
            }
        }
    }
}

}  // namespace
