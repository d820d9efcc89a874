/*
 * Refits the label whenever its caption, wrapping, font or bounds change: each path ends in
 * AdjustBounds, which measures the text through the peer.
 */
#include "platform/vcl/label.h"

#include "platform/vcl/peers.h"
#include "platform/vcl/win_control.h"

TLabel::TLabel(TWinControl* parent) : TControl(parent) {
    AttachPeer(vcl::CreateLabelPeer(*this, parent->WinPeer()));
}

vcl::LabelPeer& TLabel::LabelPeer() const noexcept {
    return static_cast<vcl::LabelPeer&>(Peer());
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    // Kept apart from the bounds, which shrink to the text without wrapping: a label set 200 wide
    // may become 80, yet wraps at 200 later.
    wrapWidth_ = width;
    TControl::SetBounds(left, top, width, height);
    AdjustBounds();
}

void TLabel::SetCaption(std::string_view caption) {
    caption_ = caption;
    LabelPeer().SetText(caption_);
    AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    LabelPeer().SetWordWrap(wordWrap);
    AdjustBounds();
}

void TLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    LabelPeer().SetFocusControl(control ? &control->WinPeer() : nullptr);
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    const TSize text = LabelPeer().MeasureText(caption_, wordWrap_ ? wrapWidth_ : 0);
    // The base version is called because the override would overwrite wrapWidth_ and recurse.
    TControl::SetBounds(Left(), Top(), wordWrap_ ? wrapWidth_ : text.Width, text.Height);
}
