/*
 * Draws a panel as a plain widget with up to two nested bevels. SetBevels stores the cuts in the
 * widget and asks for a repaint; paintEvent later reads them and hands one rectangle through both
 * DrawBevel calls.
 */
#include "platform/vcl/panel.h"
#include "platform/vcl/qt/accessible_role.h"
#include "platform/vcl/qt/widget_peer.h"

#include <QPainter>

namespace vcl {

namespace {

// Draws one bevel along the edge of `rect` and shrinks `rect` inside it. The
// top-left colour takes the top and left lines, the bottom-right colour the
// right and bottom lines with both far corners.
void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, const QPalette& palette) {
    // Leaves the rectangle unshrunk too, so with no outer bevel the inner one sits at the widget's
    // edge.
    if (cut == TBevelCut::bvNone) return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const bool lowered = cut == TBevelCut::bvLowered;
    painter.setPen(lowered ? shadow : light);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // The second pair is drawn over the first, which is how it wins the top-right and bottom-left
    // corners.
    painter.setPen(lowered ? light : shadow);
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    // In a 100 by 50 widget the outer bevel covers 0,0 to 99,49 and the inner one then gets 1,1 to
    // 98,48.
    rect.adjust(1, 1, -1, -1);
}

class BevelledWidget final : public qt::AccessibleRole, public QWidget {
public:
    using QWidget::QWidget;
    QAccessible::Role Role() const override { return QAccessible::Pane; }
    TBevelCut outer = TBevelCut::bvRaised;
    TBevelCut inner = TBevelCut::bvNone;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QRect rect = this->rect();
        DrawBevel(painter, rect, outer, palette());
        DrawBevel(painter, rect, inner, palette());
    }
};

class QtPanelPeer final : public qt::WidgetPeer<PanelPeer, BevelledWidget> {
public:
    explicit QtPanelPeer(WinControlPeer& parent)
        : WidgetPeer(new BevelledWidget(qt::ClientWidgetOf(parent))) {}

    // The panel paints no caption, so the text is dropped.
    void SetText(std::string_view) override {}
    void SetTabStop(bool tabStop) override {
        // StrongFocus takes focus by click as well as by Tab.
        widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
    }
    void SetBevels(TBevelCut outer, TBevelCut inner) override {
        widget_->outer = outer;
        widget_->inner = inner;
        widget_->update();
    }
};

}  // namespace

std::unique_ptr<PanelPeer> CreatePanelPeer(TPanel&, WinControlPeer& parent) {
    return std::make_unique<QtPanelPeer>(parent);
}

}  // namespace vcl
