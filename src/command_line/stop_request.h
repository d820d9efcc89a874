#pragma once

// A request to stop the run in progress, from Ctrl+C or a termination
// request, kept as the number of the signal that asked (SIGINT 2, SIGTERM 15,
// on every platform). Safe to make from a signal handler or another thread.

// True for the first request; a later one is refused and returns false, so
// that its caller can end the program at once.
bool RequestStop(int signalNumber) noexcept;

// The signal number of the first request; 0 while none came.
int StopRequestSignal() noexcept;

inline bool StopRequested() noexcept {
    return StopRequestSignal() != 0;
}

// Forgets a request, for a program that starts another run.
void ClearStopRequest() noexcept;

inline constexpr int kInterruptSignal = 2;   // SIGINT, Ctrl+C
inline constexpr int kTerminateSignal = 15;  // SIGTERM

// The exit status of a program stopped by the signal, as shells report it.
inline constexpr int ExitStatusOfSignal(int signalNumber) {
    return 128 + signalNumber;
}
