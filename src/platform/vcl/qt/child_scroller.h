#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace vcl::qt {

// Scrolls the child widgets of a window that is smaller than the extent they
// need: scroll bars along its right and bottom edges, made only once needed,
// move every other child. The children stay the window's own, with no viewport
// or client area between, so assistive tools find them right inside it.
class ChildScroller {
public:
    explicit ChildScroller(QWidget& host) : host_(host) {}

    // No extent, no scrolling.
    void SetExtent(QSize extent);
    // After the host's size changed.
    void Update();
    void ScrollIntoSight(const QWidget& child);
    // Whether a scroll bar took the wheel.
    bool TakeWheel(QWheelEvent& event);

private:
    void Place(QScrollBar*& bar, Qt::Orientation orientation, bool shown, int range, int page,
               const QRect& bounds);
    void ScrollToBars();
    QSize ShownArea() const;

    QWidget& host_;
    QSize extent_;
    QPoint offset_;
    QScrollBar* across_ = nullptr;
    QScrollBar* down_ = nullptr;
};

}  // namespace vcl::qt
