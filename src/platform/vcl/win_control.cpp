/*
 * Keeps a container's tab order and its children's lifetime. Each windowed control enters its
 * parent's tab list when constructed and leaves it when destroyed, and each change is passed up
 * from parent to parent through TabOrderChanged.
 */
#include "platform/vcl/win_control.h"

#include "platform/vcl/peers.h"

#include <algorithm>

TWinControl::TWinControl(TWinControl* parent) : TControl(parent) {
    if (parent) {
        parent->tabList_.push_back(this);
        parent->TabOrderChanged();
    }
}

// The loop relies on each child leaving controls_ as it is destroyed.
TWinControl::~TWinControl() {
    while (!controls_.empty()) delete controls_.back();
    if (TWinControl* parent = Parent()) {
        std::erase(parent->tabList_, this);
        parent->TabOrderChanged();
    }
}

int TWinControl::TabOrder() const {
    const TWinControl* parent = Parent();
    if (!parent) return -1;
    const auto& list = parent->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// As with stored settings, a position past the end puts the control last.
void TWinControl::SetTabOrder(int position) {
    TWinControl* parent = Parent();
    if (!parent) return;
    auto& list = parent->tabList_;
    std::erase(list, this);
    // The control is already out of the list, so the size counts the others: moving the first of
    // three to 5 gives 2, the end.
    const auto at =
        static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
    parent->TabOrderChanged();
}

void TWinControl::SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    WinPeer().SetTabStop(tabStop);
    if (TWinControl* parent = Parent()) parent->TabOrderChanged();
}

std::vector<TWinControl*> TWinControl::TabChain() const {
    std::vector<TWinControl*> chain;
    AppendTabChain(chain);
    return chain;
}

// A container comes before its contents, and is searched even when it is no tab stop itself. The
// control that starts the walk is not added.
void TWinControl::AppendTabChain(std::vector<TWinControl*>& chain) const {
    for (TWinControl* control : tabList_) {
        if (control->TabStop()) chain.push_back(control);
        control->AppendTabChain(chain);
    }
}

vcl::WinControlPeer& TWinControl::WinPeer() const noexcept {
    return static_cast<vcl::WinControlPeer&>(Peer());
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* control : controls_) control->InheritFont(Font());
}

// An override that does not call this version ends the climb here.
void TWinControl::TabOrderChanged() {
    if (TWinControl* parent = Parent()) parent->TabOrderChanged();
}
