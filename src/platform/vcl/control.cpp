/*
 * Ties a control to its parent and its peer. The constructor enters it in the parent's list with
 * the parent's font, and the destructor takes it out again. Setters store a value and then pass it
 * to the peer, so AttachPeer must run before them.
 */
#include "platform/vcl/control.h"

#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"
#include "platform/vcl/win_control.h"

#include <algorithm>

TControl::TControl(TWinControl* parent) : parent_(parent) {
    if (parent_) {
        parent_->controls_.push_back(this);
        font_ = parent_->Font();
    }
}

TControl::~TControl() {
    if (parent_) std::erase(parent_->controls_, this);
}

TForm* TControl::ParentForm() {
    TControl* control = this;
    while (control->parent_) control = control->parent_;
    // Null when the topmost ancestor is not a form.
    return dynamic_cast<TForm*>(control);
}

void TControl::AttachPeer(std::unique_ptr<vcl::ControlPeer> peer) {
    peer_ = std::move(peer);
    peer_->SetFont(font_);
    peer_->SetBounds(bounds_);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    bounds_ = {left, top, width, height};
    peer_->SetBounds(bounds_);
}

void TControl::SetFont(const TFont& font) {
    parentFont_ = false;
    font_ = font;
    FontChanged();
}

void TControl::InheritFont(const TFont& font) {
    // Once SetFont has run, the parent's font changes pass this control by.
    if (!parentFont_) return;
    font_ = font;
    FontChanged();
}

void TControl::FontChanged() {
    peer_->SetFont(font_);
}

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    peer_->SetVisible(visible);
}
