// Times one run through the real main window under the Win32 layer: from the
// click on Compute until the caption is back to "3x+1", with the given limit
// text. The click is the one the button gets from the mouse (BM_CLICK), and
// the run is the button's, pumping messages before every step.
//
// usage: window_run_timing LIMIT

#include "platform/vcl/application.h"
#include "platform/vcl/win32/window_peer.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_run_timing LIMIT\n");
        return 2;
    }
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Form1->Show();
    Form1->Edit1->SetText(argv[1]);
    Application->Peer().HandlePendingMessages();

    const auto start = std::chrono::steady_clock::now();
    SendMessageW(WindowOf(Form1->Button1), BM_CLICK, 0, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (Form1->Caption() != "3x+1") {
        std::fprintf(stderr, "the caption is still \"%s\"\n", Form1->Caption().c_str());
        return 1;
    }
    std::printf("seconds: %.3f\n", seconds);
    return 0;
}
