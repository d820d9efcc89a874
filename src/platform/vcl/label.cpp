#include "platform/vcl/label.h"

#include "platform/vcl/utf8.h"

#include <QEvent>

namespace {

constexpr int kUnbounded = 1 << 20;

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    wrapWidth_ = width;
    setGeometry(left, top, width, height);
    AdjustBounds();
}

void TLabel::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    setWordWrap(wordWrap);
    AdjustBounds();
}

void TLabel::SetFocusControl(QWidget* control) {
    setBuddy(control);
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustBounds();
}

void TLabel::AdjustBounds() {
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap() ? Qt::TextWordWrap : 0);
    const int widthLimit = wordWrap() ? wrapWidth_ : kUnbounded;
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, widthLimit, kUnbounded), flags, text());
    resize(wordWrap() ? wrapWidth_ : lines.width(), lines.height());
}
