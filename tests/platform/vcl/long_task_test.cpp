/*
 * Checks when a long task publishes progress and when its end asks for the user's attention. Every
 * time point is handed in, so the tests step through hours without waiting and hit limits exactly.
 * A task runs from Begin to End; outside that span neither progress nor attention is reported.
 */
#include "platform/vcl/long_task.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = LongTask::Clock;

// Kept off the clock's epoch, so a start time differs from a default-constructed time point.
const Clock::time_point kStart = Clock::time_point() + 1h;

TEST(LongTaskProgress, PublishesAtTheFirstPassThenAtMostTenTimesASecond) {
    LongTask task;
    EXPECT_FALSE(task.DueProgress(kStart));  // no task yet
    double fraction = 0.25;
    task.Begin([&] { return fraction; }, kStart);
    EXPECT_EQ(task.DueProgress(kStart + 1ms), 0.25);
    // The spacing counts from the last publication at 1 ms, not from the start: at 100 ms only 99
    // ms have passed, at 101 ms the full 100.
    fraction = 0.5;
    EXPECT_FALSE(task.DueProgress(kStart + 100ms));
    EXPECT_EQ(task.DueProgress(kStart + 101ms), 0.5);
    EXPECT_FALSE(task.DueProgress(kStart + 200ms));

    // A new task publishes at its first pass again, whenever the last one published.
    task.Begin([] { return 0.0; }, kStart + 210ms);
    EXPECT_EQ(task.DueProgress(kStart + 211ms), 0.0);
    task.End(kStart + 220ms, true);
    EXPECT_FALSE(task.DueProgress(kStart + 1s));
}

TEST(LongTaskProgress, KeepsTheFractionBetweenNoneAndAll) {
    const struct {
        double told;
        double published;
    } cases[] = {{-0.5, 0.0}, {0.0, 0.0}, {0.75, 0.75}, {1.0, 1.0}, {1.5, 1.0}};
    for (const auto& c : cases) {
        LongTask task;
        task.Begin([&] { return c.told; }, kStart);
        EXPECT_EQ(task.DueProgress(kStart), c.published) << c.told;
    }
}

TEST(LongTaskEnd, AsksForAttentionAfterThreeSecondsWhileTheUserIsElsewhere) {
    // The limit is inclusive: exactly 3 s asks, one microsecond less doesn't. An active program
    // suppresses the request however long the task took.
    const struct {
        Clock::duration took;
        bool programActive;
        bool attention;
    } cases[] = {
        {3s, false, true},  {1min, false, true}, {3s - 1us, false, false},
        {0s, false, false}, {3s, true, false},   {1min, true, false},
    };
    for (const auto& c : cases) {
        LongTask task;
        task.Begin([] { return 1.0; }, kStart);
        EXPECT_EQ(task.End(kStart + c.took, c.programActive), c.attention)
            << std::chrono::duration<double>(c.took).count() << " s, active " << c.programActive;
        EXPECT_FALSE(task.Running());
    }
}

TEST(LongTaskEnd, AnEndWithoutATaskAsksNothing) {
    LongTask task;
    EXPECT_FALSE(task.End(kStart + 1h, false));
    task.Begin([] { return 1.0; }, kStart);
    EXPECT_TRUE(task.End(kStart + 1h, false));
    // The previous End used the task up, so a second one finds nothing to report.
    EXPECT_FALSE(task.End(kStart + 2h, false));
}

}  // namespace
