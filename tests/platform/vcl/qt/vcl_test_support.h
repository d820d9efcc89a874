#pragma once

#include "platform/vcl/application.h"
#include "platform/vcl/qt/widget_peer.h"
#include "platform/vcl/screen_centre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Each test gets an application of its own, as the program has one.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() { application_.Initialize(); }

    TApplication application_;
};

// Answers the next modal window to appear: `answer` gets it once, from a
// timer, while the code under test waits in the window's own event loop.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                timer_.stop();
                ++answered_;
                answer_(modal);
            }
        });
        timer_.start(5);
    }

    int Answered() const noexcept { return answered_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int answered_ = 0;
};

// Where a user's key press on `window` goes once it is active.
inline QWidget* KeyTarget(QWidget* window) {
    static_cast<void>(QTest::qWaitForWindowActive(window));
    return window->focusWidget() ? window->focusWidget() : window;
}

// Pumps messages until `done` holds; false if it never did within the
// (generous) deadline. A guard against hangs, not a timing check.
inline bool PumpUntil(const std::function<bool()>& done, int deadlineMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > deadlineMs) return false;
        Application->ProcessMessages();
    }
    return true;
}

// Where a window of the given outer size goes when centred on the primary screen.
inline QPoint CentredOnPrimaryScreen(QSize outer) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TPoint centred =
        ScreenCentredPosition({outer.width(), outer.height()}, {screen.width(), screen.height()});
    return screen.topLeft() + QPoint(centred.X, centred.Y);
}
