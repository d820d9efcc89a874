/*
 * Drives a top-level window through its peer. Most setters act on the peer at once, but position
 * and scrolling are only stored and take effect in the first Show, which also picks the control to
 * focus. Later calls of Show skip that preparation, so a window the user has moved is not centred
 * again.
 */
#include "platform/vcl/form.h"

#include "platform/vcl/application.h"
#include "platform/vcl/button.h"
#include "platform/vcl/peers.h"
#include "platform/vcl/screen_centre.h"

#include <algorithm>

namespace {

// The first visible default button in `container` or in a container inside it.
TButton* DefaultButtonIn(const TWinControl& container) {
    // The search goes depth first in list order: a default button inside an earlier panel wins
    // over one placed directly on the form after it.
    for (TControl* control : container.Controls()) {
        if (auto* button = dynamic_cast<TButton*>(control);
            button && button->Default() && button->Visible()) {
            return button;
        }
        if (auto* inner = dynamic_cast<TWinControl*>(control)) {
            if (TButton* found = DefaultButtonIn(*inner)) return found;
        }
    }
    return nullptr;
}

}  // namespace

TForm::TForm() : TWinControl(nullptr) {
    AttachPeer(vcl::CreateFormPeer(*this));
}

TForm::~TForm() = default;

vcl::FormPeer& TForm::FormPeer() const noexcept {
    return static_cast<vcl::FormPeer&>(Peer());
}

void TForm::InsertComponent(TObject* component) {
    // The form deletes the component, so it must come from new and have no other owner.
    components_.emplace_back(component);
}

void TForm::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    FormPeer().SetText(caption_);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    FormPeer().SetBorderStyle(style);
}

void TForm::SetPosition(TPosition position) {
    position_ = position;
}

void TForm::SetOuterSize(int width, int height) {
    // Kept as well as applied, because the first showing applies it again.
    outerSize_ = {width, height};
    FormPeer().SetOuterSize(outerSize_);
}

void TForm::SetClientSize(int width, int height) {
    // Forgetting the outer size stops the first showing from undoing this client size; whichever
    // of the two setters ran last wins.
    outerSize_ = {};
    FormPeer().SetClientSize({width, height});
}

int TForm::ClientWidth() const {
    return FormPeer().ClientSize().Width;
}

int TForm::ClientHeight() const {
    return FormPeer().ClientSize().Height;
}

TBounds TForm::OuterBounds() const {
    return FormPeer().OuterBounds();
}

void TForm::SetAutoScroll(bool autoScroll) {
    autoScroll_ = autoScroll;
}

void TForm::Show() {
    vcl::WinControlPeer* firstFocus = nullptr;
    if (!shownBefore_) {
        shownBefore_ = true;
        PrepareFirstShowing();
        const auto chain = TabChain();
        if (!chain.empty()) firstFocus = &chain.front()->WinPeer();
    }
    FormPeer().ShowAndActivate(firstFocus);
}

void TForm::Hide() {
    FormPeer().Hide();
}

bool TForm::Showing() const {
    return FormPeer().Showing();
}

void TForm::Close() {
    // Terminate only queues the request, so the main window stays up until the loop ends.
    if (Application && Application->MainForm() == this) {
        Application->Terminate();
    } else {
        Hide();
    }
}

// Only now is the frame known that the window system puts around the form,
// and the window is not yet on the screen, so the first placement is never seen.
void TForm::PrepareFirstShowing() {
    FormPeer().SetScrollExtent(autoScroll_ ? ControlsExtent() : TSize{});
    // This has to precede the centring, which reads the resulting outer bounds back.
    if (outerSize_ != TSize{}) FormPeer().SetOuterSize(outerSize_);
    if (position_ == TPosition::poScreenCenter) {
        const TBounds outer = FormPeer().OuterBounds();
        const TBounds screen = Application->Peer().PrimaryScreenBounds();
        const TPoint centred =
            ScreenCentredPosition({outer.Width, outer.Height}, {screen.Width, screen.Height});
        // The centred position counts from the screen's own corner: with Left at 1920 and a
        // centred X of 560, the form goes to 2480.
        FormPeer().MoveOuterTo({screen.Left + centred.X, screen.Top + centred.Y});
    }
}

TSize TForm::ControlsExtent() const {
    TSize extent;
    for (const TControl* control : Controls()) {
        // Right edges at 120 and 300 give a width of 300. Hidden controls count too.
        extent.Width = std::max(extent.Width, control->BoundsRect().Right());
        extent.Height = std::max(extent.Height, control->BoundsRect().Bottom());
    }
    return extent;
}

bool TForm::ClickDefaultButton() {
    TButton* button = DefaultButtonIn(*this);
    if (!button) return false;
    button->Click();
    return true;
}

void TForm::TabOrderChanged() {
    // The peer gets the whole chain each time, not the change.
    std::vector<vcl::WinControlPeer*> peers;
    for (TWinControl* control : TabChain()) peers.push_back(&control->WinPeer());
    FormPeer().SetTabChain(peers);
}
