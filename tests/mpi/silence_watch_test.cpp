#include "mpi/silence_watch.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = SilenceWatch::Clock;

// Looks every half second from `from` to `to`, as a coordinator that is not held up does.
void ListenSteadily(SilenceWatch& watch, Clock::time_point from, Clock::time_point to) {
    for (Clock::time_point now = from; now <= to; now += milliseconds(500)) watch.Listened(now);
}

TEST(SilenceWatch, TakesOnlyASilentRankHoldingBlocksForLost) {
    const Clock::time_point start{};
    SilenceWatch watch(3, start);
    watch.Handed(1);
    watch.Handed(2);
    watch.Returned(2);
    ListenSteadily(watch, start, start + seconds(30));
    watch.Heard(2);
    ListenSteadily(watch, start + seconds(30), start + seconds(60));
    EXPECT_NO_THROW(watch.Check()) << "a minute is allowed at least";
    ListenSteadily(watch, start + seconds(60), start + seconds(61));
    try {
        watch.Check();
        FAIL() << "rank 1 holds a block and has been silent for 61 s";
    } catch (const ERangeError& lost) {
        EXPECT_NE(lost.Message().find("rank 1 holds blocks"), std::string::npos) << lost.Message();
    }
    watch.Returned(1);
    ListenSteadily(watch, start + seconds(61), start + seconds(3600));
    EXPECT_NO_THROW(watch.Check()) << "silent, but holding nothing";
}

TEST(SilenceWatch, SlowBlocksWidenTheLimit) {
    const Clock::time_point start{};
    SilenceWatch watch(2, start);
    watch.Handed(1);
    // The first answer took 20 s: ten times that passes before the rank is taken for lost.
    ListenSteadily(watch, start, start + seconds(20));
    watch.Heard(1);
    ListenSteadily(watch, start + seconds(20), start + seconds(20 + 199));
    EXPECT_NO_THROW(watch.Check());
    ListenSteadily(watch, start + seconds(20 + 199), start + seconds(20 + 201));
    EXPECT_THROW(watch.Check(), ERangeError);
}

// A checkpoint that blocked on the file system for 75 s left the ranks'
// answers unread: that is the coordinator's absence, not their silence.
TEST(SilenceWatch, TheCoordinatorsOwnStallIsNotARanksSilence) {
    const Clock::time_point start{};
    SilenceWatch watch(2, start, seconds(60));
    watch.Handed(1);
    ListenSteadily(watch, start, start + seconds(5));
    watch.Heard(1);
    watch.Listened(start + seconds(80));
    EXPECT_NO_THROW(watch.Check());
    ListenSteadily(watch, start + seconds(80), start + seconds(80 + 59));
    EXPECT_NO_THROW(watch.Check());
    ListenSteadily(watch, start + seconds(80 + 59), start + seconds(80 + 62));
    EXPECT_THROW(watch.Check(), ERangeError) << "silent for a minute of listening";
}

TEST(SilenceWatch, ARankToldToEndMustEndInTime) {
    const Clock::time_point start{};
    SilenceWatch watch(3, start, seconds(10));
    ListenSteadily(watch, start, start + seconds(100));
    EXPECT_NO_THROW(watch.Check()) << "idle ranks owe nothing";
    watch.ToldToEnd(1);
    watch.ToldToEnd(2);
    ListenSteadily(watch, start + seconds(100), start + seconds(105));
    watch.Heard(2);
    watch.Ended(2);
    ListenSteadily(watch, start + seconds(105), start + seconds(109));
    EXPECT_NO_THROW(watch.Check()) << "the silence before the word does not count";
    ListenSteadily(watch, start + seconds(109), start + seconds(112));
    try {
        watch.Check();
        FAIL() << "rank 1 was told to end 12 s ago";
    } catch (const ERangeError& lost) {
        EXPECT_NE(lost.Message().find("rank 1 was told to end"), std::string::npos) << lost.Message();
    }
}

}  // namespace
