#include "command_line/console.h"

#include "command_line/stop_request.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

static_assert(SIGINT == kInterruptSignal && SIGTERM == kTerminateSignal);

void SetAction(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signalNumber, &action, nullptr);
}

// Only async-signal-safe calls: a second signal takes its default action,
// which ends the program as if no handler had been installed.
void OnStopSignal(int signalNumber) {
    if (RequestStop(signalNumber)) return;
    SetAction(signalNumber, SIG_DFL, 0);
    raise(signalNumber);
}

// A signal the program was started with ignored stays ignored, as the shell
// means for a command started in the background with `&` or under nohup.
void HandleUnlessIgnored(int signalNumber) {
    struct sigaction inherited {};
    if (sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) return;
    // Without SA_RESTART, so that a stop breaks off the wait for a named
    // pipe's reader; the writes retry after EINTR themselves.
    SetAction(signalNumber, OnStopSignal, 0);
}

}  // namespace

void InstallStopHandlers() {
    HandleUnlessIgnored(SIGINT);
    HandleUnlessIgnored(SIGTERM);
}

void TreatFileSizeLimitAsWriteFailure() {
    SetAction(SIGXFSZ, SIG_IGN, 0);
}

void EndByStopSignal(int signalNumber) {
    std::fflush(nullptr);
    SetAction(signalNumber, SIG_DFL, 0);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    raise(signalNumber);
    // Only if the signal is ignored beyond this program's reach.
    std::_Exit(ExitStatusOfSignal(signalNumber));
}

// One terminal is one device, whichever name or descriptor reaches it. A
// file not yet made is no terminal.
bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool StandardErrorIsTerminalApartFrom(const std::string& output) {
    struct stat errors {};
    if (::isatty(STDERR_FILENO) != 1 || ::fstat(STDERR_FILENO, &errors) != 0) return false;
    struct stat lines {};
    const int found = output == "-" ? ::fstat(STDOUT_FILENO, &lines) : ::stat(output.c_str(), &lines);
    if (found != 0) return true;
    return !(S_ISCHR(lines.st_mode) && lines.st_rdev == errors.st_rdev);
}
