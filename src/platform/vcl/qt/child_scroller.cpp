/*
 * Scrolls a window by moving its child widgets. Update() decides which bars are needed and sets
 * them up; a bar's new value, whether from the user, the wheel or ScrollIntoSight(), comes back
 * through valueChanged to ScrollToBars(). That shifts the children by the difference from
 * `offset_`, the scroll already applied to them.
 */
#include "platform/vcl/qt/child_scroller.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace vcl::qt {

namespace {

bool IsShown(const QScrollBar* bar) {
    return bar && bar->isVisible();
}

// A missing or hidden bar counts as 0, so the children return to their unscrolled places once it
// goes.
int ValueOf(const QScrollBar* bar) {
    return IsShown(bar) ? bar->value() : 0;
}

// Moves `bar` by as much as brings [first, last] into [0, shown).
void BringIntoSight(QScrollBar* bar, int first, int last, int shown) {
    if (!IsShown(bar)) return;
    if (first < 0) {
        bar->setValue(bar->value() + first);
    } else if (last >= shown) {
        // With 200 pixels shown and `last` at 220 the value grows by 21, which puts `last` at 199.
        bar->setValue(bar->value() + last - shown + 1);
    }
}

}  // namespace

void ChildScroller::SetExtent(QSize extent) {
    extent_ = extent;
    Update();
}

// Each bar takes room from the other direction, which may then need one too.
void ChildScroller::Update() {
    const int thickness = host_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &host_);
    bool across = false;
    bool down = false;
    if (!extent_.isEmpty()) {
        // The second pass lets a bar found late count against the other direction. With 16 pixel
        // bars, a 300 × 200 host and a 290 × 250 extent, the first pass finds only `down`; the
        // second sees 284 < 290 and sets `across` too.
        for (int pass = 0; pass < 2; ++pass) {
            across = host_.width() - (down ? thickness : 0) < extent_.width();
            down = host_.height() - (across ? thickness : 0) < extent_.height();
        }
    }
    const QSize view(host_.width() - (down ? thickness : 0),
                     host_.height() - (across ? thickness : 0));
    Place(across_, Qt::Horizontal, across, extent_.width() - view.width(), view.width(),
          QRect(0, view.height(), view.width(), thickness));
    Place(down_, Qt::Vertical, down, extent_.height() - view.height(), view.height(),
          QRect(view.width(), 0, thickness, view.height()));
    // Hiding a bar emits no valueChanged, so the children are brought into line here.
    ScrollToBars();
}

void ChildScroller::Place(QScrollBar*& bar, Qt::Orientation orientation, bool shown, int range,
                          int page, const QRect& bounds) {
    if (!shown) {
        if (bar) bar->hide();
        return;
    }
    if (!bar) {
        bar = new QScrollBar(orientation, &host_);
        bar->setFocusPolicy(Qt::NoFocus);
        QObject::connect(bar, &QScrollBar::valueChanged, &host_, [this] { ScrollToBars(); });
    }
    // Clamps the value as well: when the window grows, the children move back with it.
    bar->setRange(0, range);
    bar->setPageStep(page);
    bar->setSingleStep(std::max(1, page / 10));
    bar->setGeometry(bounds);
    bar->raise();
    bar->show();
}

void ChildScroller::ScrollToBars() {
    const QPoint offset(ValueOf(across_), ValueOf(down_));
    const QPoint shift = offset_ - offset;
    if (shift.isNull()) return;
    for (QObject* child : host_.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // The bars are children of the host too, but must stay at its edges.
        if (control && control != across_ && control != down_)
            control->move(control->pos() + shift);
    }
    offset_ = offset;
}

QSize ChildScroller::ShownArea() const {
    return {IsShown(down_) ? down_->x() : host_.width(),
            IsShown(across_) ? across_->y() : host_.height()};
}

void ChildScroller::ScrollIntoSight(const QWidget& child) {
    const QWidget* control = &child;
    // Climbs to the host's direct child, whose geometry is in the host's coordinates.
    while (control->parentWidget() && control->parentWidget() != &host_) {
        control = control->parentWidget();
    }
    if (control->parentWidget() != &host_) return;
    const QRect place = control->geometry();
    const QSize shown = ShownArea();
    BringIntoSight(across_, place.left(), place.right(), shown.width());
    BringIntoSight(down_, place.top(), place.bottom(), shown.height());
}

bool ChildScroller::TakeWheel(QWheelEvent& event) {
    QScrollBar* bar = IsShown(down_) ? down_ : across_;
    if (!IsShown(bar)) return false;
    QCoreApplication::sendEvent(bar, &event);
    return true;
}

}  // namespace vcl::qt
