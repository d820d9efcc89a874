#pragma once

#include <QApplication>

#include <functional>

// The QApplication under TApplication. It adds the two things Qt itself does
// not do: no exception ever leaves an event's delivery (it is reported and
// the loop goes on), and a quit request is a posted event whose taking is
// reported back instead of ending any event loop.
class QtApplication final : public QApplication {
public:
    struct Callbacks {
        std::function<void()> handleException;  // called inside a catch block
        std::function<void()> quitRequestTaken;
    };

    QtApplication(int& argc, char** argv, Callbacks callbacks);

    // Queues a quit request behind everything already pending.
    void PostQuitRequest();

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    Callbacks callbacks_;
};
