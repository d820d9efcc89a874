#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <cstddef>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT, the ways a Linux session and a terminal ask a
// program to end, turned into one call of `requestEnd` from the event loop.
// The handler only writes the signal's number into a pipe that the event loop
// watches, so nothing unsafe runs inside it. Once the first request has been
// taken the signals get their default action back: a user who sends a second
// one ends the program at once. A signal that was ignored when the program
// started (nohup) stays ignored.
class TerminationSignals final : public QObject {
public:
    TerminationSignals(std::function<void()> requestEnd, QObject* parent);
    // Gives the signals their previous actions back before the pipe closes.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    static constexpr std::size_t kSignalCount = 3;

    void TakeArrivedSignals();
    void RestoreDefaultActions();

    std::function<void()> requestEnd_;
    std::array<struct sigaction, kSignalCount> previousActions_{};
    std::array<bool, kSignalCount> handled_{};
    QSocketNotifier* notifier_ = nullptr;
    bool endRequested_ = false;
};
