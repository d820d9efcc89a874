#include "platform/vcl/button.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"

#include <QPushButton>

namespace vcl {

namespace {

class QtButtonPeer final : public qt::WidgetPeer<ButtonPeer, QPushButton> {
public:
    QtButtonPeer(TButton& button, WinControlPeer& parent)
        : WidgetPeer(new QPushButton(qt::ClientWidgetOf(parent))) {
        // Outside a QDialog Qt clicks a focused button on Enter only when asked to.
        widget_->setAutoDefault(true);
        QObject::connect(widget_, &QPushButton::clicked, [&button] { button.Click(); });
    }

    void SetText(std::string_view text) override { widget_->setText(ToQString(text)); }
    void SetTabStop(bool tabStop) override {
        widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    void SetDefault(bool isDefault) override {
        widget_->setDefault(isDefault);
        // An auto-default button gives up its default look when it loses focus.
        widget_->setAutoDefault(!isDefault);
    }
};

}  // namespace

std::unique_ptr<ButtonPeer> CreateButtonPeer(TButton& button, WinControlPeer& parent) {
    return std::make_unique<QtButtonPeer>(button, parent);
}

}  // namespace vcl
