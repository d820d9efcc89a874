/*
 * Decides which scroll bars a form needs and keeps its children in step with them. Update, Scroll
 * and Reset change only the system's bars and then call FollowBars, which reads the positions back
 * and moves the children by the difference. The system's bars thus hold the wanted position, and
 * position_ the one the children are at.
 */
#include "platform/vcl/win32/form_scrolling.h"

#include "platform/vcl/win32/dpi.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

// In design pixels: 12 device pixels at 144 dpi.
constexpr int kLineStep = 8;

int BarPosition(HWND window, int bar) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

}  // namespace

void FormScrolling::SetExtent(TSize extent) {
    extent_ = extent;
    Update();
}

void FormScrolling::Update() {
    // Showing a bar resizes the client area, which comes back here.
    if (updating_) return;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form_, GWL_STYLE));
    // An empty extent still goes on while a bar is showing, so that the bar is taken away.
    if (extent_ == TSize{} && !(style & (WS_HSCROLL | WS_VSCROLL))) return;
    updating_ = true;
    const UINT dpi = DpiOf(form_);
    const int barWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    const int barHeight = GetSystemMetricsForDpi(SM_CYHSCROLL, dpi);
    const SIZE extent{ToDevice(extent_.Width, dpi), ToDevice(extent_.Height, dpi)};
    // The client area as it would be without bars.
    RECT client;
    GetClientRect(form_, &client);
    const int width = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    const int height = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    // A bar that is needed narrows the other direction, which may then need
    // its bar too; a second round settles it.
    bool horizontal = false;
    bool vertical = false;
    // With 17-pixel bars, a 300 by 200 area and an extent of 290 by 250, the first round finds
    // only the vertical bar needed; the second has 283 left for 290 and adds the horizontal one.
    for (int round = 0; round < 2; ++round) {
        horizontal = width - (vertical ? barWidth : 0) < extent.cx;
        vertical = height - (horizontal ? barHeight : 0) < extent.cy;
    }
    SetBar(SB_HORZ, extent.cx, width - (vertical ? barWidth : 0));
    SetBar(SB_VERT, extent.cy, height - (horizontal ? barHeight : 0));
    updating_ = false;
    FollowBars();
}

// The range is inclusive, hence the minus one: an extent of 600 with a page of 400 runs from 0 to
// 599 and scrolls to 200 at most. The system hides a bar whose page covers its range, and pulls
// back a position that has become too large.
void FormScrolling::SetBar(int bar, int extent, int page) {
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE,
                    0,
                    std::max(extent - 1, 0),
                    static_cast<UINT>(std::max(page, 1)),
                    0,
                    0};
    SetScrollInfo(form_, bar, &info, TRUE);
}

void FormScrolling::Scroll(int bar, WORD request) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(form_, bar, &info)) return;
    const int line = ToDevice(kLineStep, DpiOf(form_));
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (request) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The message itself carries only 16 bits of the position; nTrackPos has all 32.
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = info.nMin;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
    }
    info.fMask = SIF_POS;
    info.nPos = position;  // the system keeps it within the range
    SetScrollInfo(form_, bar, &info, TRUE);
    FollowBars();
}

void FormScrolling::Reset() {
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
        SetScrollInfo(form_, bar, &info, FALSE);
    }
    FollowBars();
}

// The children move by what the bars moved.
void FormScrolling::FollowBars() {
    const POINT now{BarPosition(form_, SB_HORZ), BarPosition(form_, SB_VERT)};
    if (now.x == position_.x && now.y == position_.y) return;
    // Content moves against the bar: going from 0 to 30 shifts the children by -30.
    ScrollWindowEx(form_, position_.x - now.x, position_.y - now.y, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    position_ = now;
}

}  // namespace vcl::win32
