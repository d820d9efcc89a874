#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Lets the windowing system handle whatever messages are pending, from inside
// a long computation that calls Pump() before every one of its steps.
//
// A real look at the queue costs microseconds, far more than a step, so the
// common call is one decrement and one well-predicted branch. Every `stride_`
// calls the clock is read; the stride doubles or shrinks so that these reads
// stay about 100 us apart whatever a step costs. Once PassInterval() has
// passed since the last pass ended, one full pass handles everything pending
// (input, paint, close requests, posted events, due timers). The interval is
// about a hundred times what the last pass cost, kept between 1 and 10 ms, so
// that the passes take about 1 % of the time wherever a look at the queue is
// dear (a round trip to Wine's server), and a message waits at most about
// 10 ms plus the pass before it, within a frame.
class MessagePump {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kMinPassInterval{1};
    static constexpr std::chrono::milliseconds kMaxPassInterval{10};
    static constexpr int kPassCostFactor = 100;

    // The time to leave between a pass that cost `passCost` and the next one.
    static Clock::duration PassIntervalAfter(Clock::duration passCost) noexcept;

    // `pass` handles everything pending and returns without waiting.
    void SetPass(std::function<void()> pass) { pass_ = std::move(pass); }

    void Pump() {
        if (--countdown_ == 0) Look();
    }

    // For the timing drivers: the current spacing, the passes made and the
    // time they took.
    Clock::duration PassInterval() const noexcept { return passInterval_; }
    std::uint64_t Passes() const noexcept { return passes_; }
    Clock::duration TimeInPasses() const noexcept { return timeInPasses_; }

private:
    void Look();
    void AdaptStride(Clock::duration sinceLastLook);

    std::uint32_t countdown_ = 1;
    std::uint32_t stride_ = 1;
    Clock::time_point lastLook_{};
    Clock::time_point lastPassEnd_{};
    Clock::duration passInterval_ = kMinPassInterval;
    std::uint64_t passes_ = 0;
    Clock::duration timeInPasses_{};
    std::function<void()> pass_;
};
