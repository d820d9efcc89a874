#include "command_line/console.h"

#include "command_line/stop_request.h"

#include <cstdio>
#include <cstring>

#include <windows.h>

namespace {

// What Windows reports for a console program that Ctrl+C ended.
constexpr UINT kStatusControlCExit = 0xC000013A;

// Runs on a thread of its own that the console starts. Ctrl+C stands for
// SIGINT, Ctrl+Break for SIGTERM. A second one ends the program at once, and
// by TerminateProcess: ExitProcess would run the libraries' detach code while
// the other threads may hold the C runtime's locks.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    const int signalNumber = event == CTRL_C_EVENT ? kInterruptSignal : kTerminateSignal;
    if (!RequestStop(signalNumber)) ::TerminateProcess(::GetCurrentProcess(), kStatusControlCExit);
    return TRUE;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void InstallStopHandlers() {
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

// Windows has no file-size limit that signals.
void TreatFileSizeLimitAsWriteFailure() {}

// The main thread, with the other threads done: an ordinary exit.
void EndByStopSignal(int) {
    std::fflush(nullptr);
    ::ExitProcess(kStatusControlCExit);
}

bool StandardErrorIsTerminal() {
    return IsConsole(::GetStdHandle(STD_ERROR_HANDLE));
}

// A process has one console, so any console output is the one the standard
// error shows.
bool StandardErrorIsTerminalApartFrom(const std::string& output) {
    if (!StandardErrorIsTerminal()) return false;
    if (output == "-") return !IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE));
    return _stricmp(output.c_str(), "CON") != 0 && _stricmp(output.c_str(), "CONOUT$") != 0;
}
