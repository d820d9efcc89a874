/*
 * Keeps the button's caption and default flag in step with its peer and turns a click into a form
 * result and an event.
 */
#include "platform/vcl/button.h"

#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"

TButton::TButton(TWinControl* parent) : TWinControl(parent) {
    AttachPeer(vcl::CreateButtonPeer(*this, parent->WinPeer()));
    SetTabStop(true);
}

vcl::ButtonPeer& TButton::ButtonPeer() const noexcept {
    return static_cast<vcl::ButtonPeer&>(Peer());
}

void TButton::SetCaption(std::string_view caption) {
    caption_ = caption;
    ButtonPeer().SetText(caption_);
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    ButtonPeer().SetDefault(isDefault);
}

void TButton::Click() {
    // The form has its result before OnClick runs, so a handler can still replace it; 0 leaves it
    // alone.
    if (modalResult_ != 0) {
        if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
    }
    CallHandler(OnClick, this);
}
