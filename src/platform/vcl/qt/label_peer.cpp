/*
 * Shows a label as a QLabel with its text at the top left. Setters pass straight to the widget;
 * MeasureText only reads the widget's font, so the text shown stays as it is.
 */
#include "platform/vcl/label.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"

#include <QLabel>

namespace vcl {

namespace {

constexpr int kUnbounded = 1 << 20;

class QtLabelPeer final : public qt::WidgetPeer<LabelPeer, QLabel> {
public:
    explicit QtLabelPeer(WinControlPeer& parent)
        : WidgetPeer(new QLabel(qt::ClientWidgetOf(parent))) {
        // Without this QLabel guesses the format, and text that looks like markup would be
        // rendered as such.
        widget_->setTextFormat(Qt::PlainText);
        widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    void SetText(std::string_view text) override { widget_->setText(ToQString(text)); }
    void SetWordWrap(bool wordWrap) override { widget_->setWordWrap(wordWrap); }

    TSize MeasureText(std::string_view text, int wrapWidth) const override {
        // With a wrapWidth of 0 or less, only line breaks in the text itself start a new line.
        const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
        const QRect lines = widget_->fontMetrics().boundingRect(
            QRect(0, 0, wrapWidth > 0 ? wrapWidth : kUnbounded, kUnbounded), flags,
            ToQString(text));
        return {lines.width(), lines.height()};
    }

    void SetFocusControl(WinControlPeer* control) override {
        // A null control clears the buddy.
        widget_->setBuddy(control ? dynamic_cast<qt::WidgetHolder&>(*control).Widget() : nullptr);
    }
};

}  // namespace

std::unique_ptr<LabelPeer> CreateLabelPeer(TLabel&, WinControlPeer& parent) {
    return std::make_unique<QtLabelPeer>(parent);
}

}  // namespace vcl
