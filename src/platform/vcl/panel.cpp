/*
 * Keeps a panel's two bevels and sends both to its peer at every change, since the peer takes them
 * as a pair.
 */
#include "platform/vcl/panel.h"

#include "platform/vcl/peers.h"

TPanel::TPanel(TWinControl* parent) : TWinControl(parent) {
    // Attached first, because PanelPeer() casts whatever Peer() returns.
    AttachPeer(vcl::CreatePanelPeer(*this, parent->WinPeer()));
    PanelPeer().SetBevels(bevelOuter_, bevelInner_);
}

vcl::PanelPeer& TPanel::PanelPeer() const noexcept {
    return static_cast<vcl::PanelPeer&>(Peer());
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    PanelPeer().SetBevels(bevelOuter_, bevelInner_);
}

void TPanel::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    PanelPeer().SetBevels(bevelOuter_, bevelInner_);
}
