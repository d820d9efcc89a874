#pragma once

#include "platform/vcl/peers.h"
#include "platform/vcl/qt/qt_font.h"

#include <QWidget>

class TControl;

namespace vcl::qt {

// What every Qt peer is: the widget that shows its control, and the widget
// that the control's children go into (the same one but for a form, whose
// children sit in a scrolling client area).
class WidgetHolder {
public:
    virtual ~WidgetHolder() = default;
    virtual QWidget* Widget() const = 0;
    virtual QWidget* ClientWidget() const { return Widget(); }
};

// The parts of a peer that are the same for every kind of control. The peer
// owns its widget; children's peers are destroyed first, so nothing else does.
template <class PeerBase, class WidgetType>
class WidgetPeer : public PeerBase, public WidgetHolder {
public:
    explicit WidgetPeer(WidgetType* widget) : widget_(widget) {}
    ~WidgetPeer() override { delete widget_; }

    QWidget* Widget() const override { return widget_; }

    void SetBounds(const TBounds& bounds) override {
        widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    void SetFont(const TFont& font) override { widget_->setFont(ToQFont(font)); }

protected:
    WidgetType* widget_;
};

// Where children of `parent` go.
QWidget* ClientWidgetOf(WinControlPeer& parent);

}  // namespace vcl::qt

// The widget that shows `control`: for tests and tools that must reach into Qt.
QWidget* WidgetOf(const TControl* control);
