#include "platform/vcl/screen_centre.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint ScreenCentredPosition(QSize outerSize) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - outerSize.width()) / 2),
                                     std::max(0, (screen.height() - outerSize.height()) / 2));
}

QSize OuterSize(QWidget* window) {
    window->winId();  // the frame is the platform window's
    return window->size().grownBy(window->windowHandle()->frameMargins());
}

void CentreOnScreen(QWidget* window) {
    window->move(ScreenCentredPosition(OuterSize(window)));
}
