#pragma once

// What the window-run timing drivers print after their run, alike on every
// platform: how the pump spaced its passes and their share of the run, and
// the Help clicks' latencies.

#include "platform/vcl/message_pump.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

inline double Milliseconds(MessagePump::Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline void PrintPumpShare(const MessagePump& pump, MessagePump::Clock::duration run) {
    if (pump.Passes() == 0) return;
    std::printf("pump: %llu passes, one every %.2f ms, %.1f us each, %.2f %% of the run\n",
                static_cast<unsigned long long>(pump.Passes()), Milliseconds(run) / pump.Passes(),
                Milliseconds(pump.TimeInPasses()) * 1000 / pump.Passes(),
                100 * Milliseconds(pump.TimeInPasses()) / Milliseconds(run));
}

inline void PrintHelpLatencies(std::vector<double> latenciesMs) {
    std::sort(latenciesMs.begin(), latenciesMs.end());
    std::printf("help latencies ms:");
    for (const double ms : latenciesMs) std::printf(" %.1f", ms);
    std::printf("\nhelp clicks: %zu\n", latenciesMs.size());
    if (latenciesMs.empty()) return;
    std::printf("help latency median ms: %.2f\nhelp latency max ms: %.2f\n",
                latenciesMs[latenciesMs.size() / 2], latenciesMs.back());
}
