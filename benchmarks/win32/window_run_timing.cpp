// Times one run through the real main window under the Win32 layer: from the
// click on Compute until the caption is back to "3x+1", with the given limit
// text. The click is the one the button gets from the mouse (BM_CLICK), and
// the run is the button's, pumping messages before every step. Prints how the
// pump spaced its passes and what share of the run they took. With
// --help-latency a second thread meanwhile clicks Help every 100 ms (posting
// the click as the system would) and the time until the About window shows
// is recorded for each click, to the millisecond.
//
// usage: window_run_timing LIMIT [--help-latency]

#include "../window_run_report.h"
#include "platform/vcl/application.h"
#include "platform/vcl/win32/window_peer.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Clicks Help whenever the About window is down, until `runEnded`; the
// windows are worked out on the GUI thread and only posted to here.
std::vector<double> ClickHelpRepeatedly(HWND help, HWND about, const std::atomic<bool>& runEnded) {
    std::vector<double> latenciesMs;
    while (!runEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (runEnded || IsWindowVisible(about)) continue;
        const Clock::time_point posted = Clock::now();
        PostMessageW(help, BM_CLICK, 0, 0);
        while (!IsWindowVisible(about) && !runEnded) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (runEnded) break;
        latenciesMs.push_back(Milliseconds(Clock::now() - posted));
        PostMessageW(about, WM_CLOSE, 0, 0);
    }
    return latenciesMs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_run_timing LIMIT [--help-latency]\n");
        return 2;
    }
    const bool measureHelp = argc > 2 && std::strcmp(argv[2], "--help-latency") == 0;
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Form1->Show();
    Form1->Edit1->SetText(argv[1]);
    Application->Peer().HandlePendingMessages();

    std::atomic<bool> runEnded{false};
    std::vector<double> latenciesMs;
    std::thread helpClicker;
    if (measureHelp) {
        helpClicker = std::thread([&, help = WindowOf(Form1->Button2), about = WindowOf(AboutBox)] {
            latenciesMs = ClickHelpRepeatedly(help, about, runEnded);
        });
    }
    const auto start = Clock::now();
    SendMessageW(WindowOf(Form1->Button1), BM_CLICK, 0, 0);
    const Clock::duration took = Clock::now() - start;
    runEnded = true;
    if (helpClicker.joinable()) helpClicker.join();
    if (Form1->Caption() != "3x+1") {
        std::fprintf(stderr, "the caption is still \"%s\"\n", Form1->Caption().c_str());
        return 1;
    }
    std::printf("seconds: %.3f\n", std::chrono::duration<double>(took).count());
    PrintPumpShare(Application->PumpState(), took);
    if (measureHelp) PrintHelpLatencies(latenciesMs);
    return 0;
}
