// What the message pump costs under the Win32 layer with nothing pending: one
// whole pass (the PeekMessage loop that finds the queue empty), and one call
// of the time-sliced pump as a run makes it before every step.
//
// usage: pump_pass_cost [PASSES]

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const long passes = argc > 1 ? std::atol(argv[1]) : 20000;
    TApplication application;
    Application->Initialize();
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetClientSize(200, 100);
    form->Show();
    // Whatever showing the window queued is handled before the measuring starts.
    for (int i = 0; i < 100; ++i) Application->Peer().HandlePendingMessages();

    auto start = Clock::now();
    for (long i = 0; i < passes; ++i) Application->Peer().HandlePendingMessages();
    const double passSeconds = SecondsSince(start);

    const long steps = 200'000'000;
    start = Clock::now();
    for (long i = 0; i < steps; ++i) Application->ProcessMessages();
    const double stepSeconds = SecondsSince(start);

    std::printf("pass with nothing pending: %.2f us (%ld passes)\n", passSeconds / passes * 1e6,
                passes);
    std::printf("time-sliced pump per step: %.3f ns (%ld steps)\n", stepSeconds / steps * 1e9,
                steps);
    const MessagePump& pump = Application->PumpState();
    const double inPasses = std::chrono::duration<double>(pump.TimeInPasses()).count();
    std::printf("passes: %llu, one every %.2f ms, the last interval %.2f ms, %.2f %% of the time\n",
                static_cast<unsigned long long>(pump.Passes()), stepSeconds * 1e3 / pump.Passes(),
                std::chrono::duration<double, std::milli>(pump.PassInterval()).count(),
                100 * inPasses / stepSeconds);
    return 0;
}
