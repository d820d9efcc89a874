#pragma once

#include "platform/vcl/types.h"

#include <windows.h>

namespace vcl::win32 {

// The scroll bars of a form whose client area may be smaller than its
// controls' extent: a bar shows while the client area is shorter than the
// extent in its direction, and scrolling moves the children. Growing the
// window scrolls back only as far as the controls' extent asks; nothing ever
// moves past the origin.
class FormScrolling {
public:
    explicit FormScrolling(HWND form) : form_(form) {}

    // In design pixels; empty for no scroll bars at all.
    void SetExtent(TSize extent);
    // The client area or the density changed.
    void Update();
    // WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT).
    void Scroll(int bar, WORD request);
    // Scrolls back to the origin, as before laying the children out anew.
    void Reset();

    // Where the children's design origin lies in the client area.
    POINT ChildOrigin() const noexcept { return {-position_.x, -position_.y}; }

private:
    void SetBar(int bar, int extent, int page);
    void FollowBars();

    HWND form_;
    TSize extent_;
    POINT position_{0, 0};
    bool updating_ = false;
};

}  // namespace vcl::win32
