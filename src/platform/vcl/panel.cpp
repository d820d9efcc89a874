#include "platform/vcl/panel.h"

#include <QPainter>

namespace {

// Draws one bevel along the edge of `rect` and shrinks `rect` inside it. The
// top-left colour takes the top and left lines, the bottom-right colour the
// right and bottom lines with both far corners.
void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, const QPalette& palette) {
    if (cut == TBevelCut::bvNone) return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const bool lowered = cut == TBevelCut::bvLowered;
    painter.setPen(lowered ? shadow : light);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(lowered ? light : shadow);
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    rect.adjust(1, 1, -1, -1);
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    update();
}

void TPanel::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect rect = this->rect();
    DrawBevel(painter, rect, bevelOuter_, palette());
    DrawBevel(painter, rect, bevelInner_, palette());
}
