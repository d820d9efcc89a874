/*
 * Turns termination signals into an ordinary call on the event loop by way of a pipe. The handler
 * writes a byte, the notifier wakes the loop, and TakeArrivedSignals reads the bytes and calls
 * requestEnd_ for the first one only.
 */
#include "platform/vcl/qt/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read by the event loop. One pipe serves the one
// watcher a program has at a time.
int pipeEnds[2] = {-1, -1};

extern "C" void WriteSignalToPipe(int signalNumber) {
    // The handler can interrupt code that is about to read errno, and write may change it.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds more requests than the loop needs to see.
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

// Reads errno, so call it straight after the failing call.
[[noreturn]] void ThrowSystemError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> requestEnd, QObject* parent)
    : QObject(parent), requestEnd_(std::move(requestEnd)) {
    static_assert(std::size(kSignals) == kSignalCount);
    // The pipe must exist before a handler is installed. Non-blocking ends keep a full pipe from
    // stalling the handler and let the read loop stop once the pipe is empty.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) ThrowSystemError("pipe2");
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { TakeArrivedSignals(); });

    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        // A null new action only queries the current one.
        sigaction(kSignals[i], nullptr, &previousActions_[i]);
        handled_[i] = previousActions_[i].sa_handler != SIG_IGN;
        if (handled_[i]) sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        // Ignored signals were never changed, so they are skipped.
        if (handled_[i]) sigaction(kSignals[i], &previousActions_[i], nullptr);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::TakeArrivedSignals() {
    unsigned char arrived[16];
    ssize_t count;
    while ((count = read(pipeEnds[0], arrived, sizeof arrived)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            if (endRequested_) {
                // A second signal came before the first was taken: the user insists.
                signal(arrived[i], SIG_DFL);
                raise(arrived[i]);
                continue;
            }
            // Flag and default actions come before the callback, so a signal that arrives while it
            // runs already ends the program.
            endRequested_ = true;
            RestoreDefaultActions();
            requestEnd_();
        }
    }
}

void TerminationSignals::RestoreDefaultActions() {
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (handled_[i]) signal(kSignals[i], SIG_DFL);
    }
}
