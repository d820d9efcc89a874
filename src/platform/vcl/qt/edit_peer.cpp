/*
 * Backs an edit box with a QLineEdit, converting between UTF-8 and QString in both directions.
 * Text() reads the widget at each call, so it includes what the user has typed.
 */
#include "platform/vcl/edit.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"

#include <QLineEdit>

namespace vcl {

namespace {

class QtEditPeer final : public qt::WidgetPeer<EditPeer, QLineEdit> {
public:
    explicit QtEditPeer(WinControlPeer& parent)
        : WidgetPeer(new QLineEdit(qt::ClientWidgetOf(parent))) {}

    void SetText(std::string_view text) override { widget_->setText(ToQString(text)); }
    std::string Text() const override { return ToUtf8(widget_->text()); }
    void SetTabStop(bool tabStop) override {
        // Without a tab stop, Tab passes the box by but a click still focuses it.
        widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
};

}  // namespace

std::unique_ptr<EditPeer> CreateEditPeer(TEdit&, WinControlPeer& parent) {
    return std::make_unique<QtEditPeer>(parent);
}

}  // namespace vcl
