#include "cli/console.h"

#include "cli/stop_request.h"

#include <windows.h>

namespace {

// Runs on a thread of its own that the console starts. Ctrl+C stands for
// SIGINT, Ctrl+Break for SIGTERM; a second one ends the program at once.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    const int signalNumber = event == CTRL_C_EVENT ? kInterruptSignal : kTerminateSignal;
    if (!RequestStop(signalNumber))
        ::ExitProcess(static_cast<UINT>(ExitStatusOfSignal(signalNumber)));
    return TRUE;
}

}  // namespace

void InstallStopHandlers() {
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool StandardErrorIsTerminal() {
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
