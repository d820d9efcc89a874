/*
 * Holds no copy of the text: reading and writing both go to the peer, so Text() reflects what the
 * user typed.
 */
#include "platform/vcl/edit.h"

#include "platform/vcl/peers.h"

TEdit::TEdit(TWinControl* parent) : TWinControl(parent) {
    AttachPeer(vcl::CreateEditPeer(*this, parent->WinPeer()));
    SetTabStop(true);
}

vcl::EditPeer& TEdit::EditPeer() const noexcept {
    return static_cast<vcl::EditPeer&>(Peer());
}

std::string TEdit::Text() const {
    return EditPeer().Text();
}

void TEdit::SetText(std::string_view text) {
    EditPeer().SetText(text);
}
