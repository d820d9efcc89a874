#include "platform/vcl/message_pump.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(MessagePumpPassInterval, IsAHundredTimesTheLastPassKeptBetweenOneAndTenMilliseconds) {
    const struct {
        MessagePump::Clock::duration passCost;
        MessagePump::Clock::duration interval;
    } cases[] = {
        {0us, 1ms},     {2us, 1ms},    {10us, 1ms},   // a pass of Qt's with nothing pending
        {11us, 1100us}, {40us, 4ms},                  // a round trip to Wine's server
        {99us, 9900us}, {100us, 10ms}, {30ms, 10ms},  // a pass that opened a window
        {24h, 10ms},                                  // a modal window left open for a day
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessagePump::PassIntervalAfter(c.passCost), c.interval)
            << std::chrono::duration<double, std::micro>(c.passCost).count() << " us";
    }
}

// The pump's own bookkeeping: the spacing follows the pass it has just made.
TEST(MessagePumpPassInterval, FollowsWhatThePassesCost) {
    MessagePump pump;
    EXPECT_EQ(pump.PassInterval(), 1ms);
    pump.SetPass([] {
        const auto start = MessagePump::Clock::now();
        while (MessagePump::Clock::now() - start < 200us) {
        }
    });
    pump.Pump();  // the first call makes the first pass
    EXPECT_EQ(pump.Passes(), 1u);
    EXPECT_GE(pump.TimeInPasses(), 200us);
    EXPECT_GE(pump.PassInterval(), 10ms);
}

}  // namespace
