#include "mpi/silence_watch.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::seconds;

TEST(SilenceWatch, TakesOnlyASilentRankHoldingBlocksForLost) {
    const SilenceWatch::Clock::time_point start{};
    SilenceWatch watch(3, start);
    watch.Handed(1);
    watch.Handed(2);
    watch.Returned(2);
    EXPECT_NO_THROW(watch.Check(start + seconds(60))) << "a minute is allowed at least";
    EXPECT_NO_THROW(watch.Heard(2, start + seconds(30)));
    try {
        watch.Check(start + seconds(61));
        FAIL() << "rank 1 holds a block and has been silent for 61 s";
    } catch (const ERangeError& lost) {
        EXPECT_NE(lost.Message().find("rank 1 "), std::string::npos) << lost.Message();
    }
    watch.Returned(1);
    EXPECT_NO_THROW(watch.Check(start + seconds(3600))) << "silent, but holding nothing";
}

TEST(SilenceWatch, SlowBlocksWidenTheLimit) {
    const SilenceWatch::Clock::time_point start{};
    SilenceWatch watch(2, start);
    watch.Handed(1);
    // The first answer took 20 s: ten times that passes before the rank is taken for lost.
    watch.Heard(1, start + seconds(20));
    EXPECT_NO_THROW(watch.Check(start + seconds(20 + 199)));
    EXPECT_THROW(watch.Check(start + seconds(20 + 201)), ERangeError);
}

}  // namespace
