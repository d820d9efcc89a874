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
// stay about 100 us apart whatever a step costs, and once 1 ms has passed
// since the last pass ended, one full pass handles everything pending (input,
// paint, close requests, posted events, due timers). So a message waits at
// most about a millisecond plus the pass before it, far within a frame.
class MessagePump {
public:
    // `pass` handles everything pending and returns without waiting.
    void SetPass(std::function<void()> pass) { pass_ = std::move(pass); }

    void Pump() {
        if (--countdown_ == 0) Look();
    }

private:
    using Clock = std::chrono::steady_clock;

    void Look();
    void AdaptStride(Clock::duration sinceLastLook);

    std::uint32_t countdown_ = 1;
    std::uint32_t stride_ = 1;
    Clock::time_point lastLook_{};
    Clock::time_point lastPassEnd_{};
    std::function<void()> pass_;
};
