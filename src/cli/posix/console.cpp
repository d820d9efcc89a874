#include "cli/console.h"

#include "cli/stop_request.h"

#include <csignal>

#include <unistd.h>

namespace {

static_assert(SIGINT == kInterruptSignal && SIGTERM == kTerminateSignal);

// Only async-signal-safe calls: a second signal takes its default action,
// which ends the program as if no handler had been installed.
void OnStopSignal(int signalNumber) {
    if (RequestStop(signalNumber)) return;
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

}  // namespace

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}
