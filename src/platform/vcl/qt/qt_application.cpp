/*
 * Carries quit requests through Qt's posted events and hands them, like escaped exceptions, to the
 * callbacks.
 */
#include "platform/vcl/qt/qt_application.h"

#include <QEvent>

namespace {

QEvent::Type QuitRequestType() {
    // Registered once: a fresh number per call would never match in event().
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

QtApplication::QtApplication(int& argc, char** argv, Callbacks callbacks)
    : QApplication(argc, argv), callbacks_(std::move(callbacks)) {
    // Closing windows never ends the program by itself; the main form asks for that.
    setQuitOnLastWindowClosed(false);
}

void QtApplication::PostQuitRequest() {
    // The event queue owns the posted event and deletes it.
    postEvent(this, new QEvent(QuitRequestType()));
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        callbacks_.handleException();
        // The failed event counts as handled.
        return true;
    }
}

bool QtApplication::event(QEvent* event) {
    if (event->type() == QuitRequestType()) {
        callbacks_.quitRequestTaken();
        return true;
    }
    return QApplication::event(event);
}
