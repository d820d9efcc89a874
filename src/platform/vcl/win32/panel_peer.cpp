/*
 * Implements the panel as a native child window that paints up to two nested bevels. Setting the
 * bevels only stores them and asks for a repaint; painting and printing both end in DrawBevels.
 * Other messages are offered to the handling for child controls first, then to the system's
 * default.
 */
#include "platform/vcl/panel.h"
#include "platform/vcl/win32/container.h"
#include "platform/vcl/win32/window_peer.h"
#include "platform/vcl/win32/window_procedure.h"

namespace vcl {

namespace {

ATOM PanelClass() {
    static const ATOM atom = win32::RegisterTargetClass(L"CollatzPanel", COLOR_BTNFACE);
    return atom;
}

void FillLine(HDC dc, int left, int top, int right, int bottom, int colour) {
    const RECT line{left, top, right, bottom};
    // FillRect leaves out the right and bottom edges, so a line from x to x + width is exactly
    // `width` pixels thick.
    FillRect(dc, &line, GetSysColorBrush(colour));
}

// Draws one bevel of `width` along the edge of `rect` and shrinks `rect`
// inside it. The top-left colour takes the top and left lines, the
// bottom-right colour the right and bottom lines with both far corners.
void DrawBevel(HDC dc, RECT& rect, TBevelCut cut, int width) {
    // The rectangle is not shrunk here, so an inner bevel without an outer one lies at the panel's
    // very edge.
    if (cut == TBevelCut::bvNone) return;
    const bool lowered = cut == TBevelCut::bvLowered;
    const int topLeft = lowered ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    const int bottomRight = lowered ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    FillLine(dc, rect.left, rect.top, rect.right, rect.top + width, topLeft);
    FillLine(dc, rect.left, rect.top, rect.left + width, rect.bottom, topLeft);
    // Drawn after the top and left lines to cover their ends. In a 100 by 50 rectangle with width
    // 1, this line fills column 99 and the next one row 49; the rectangle left over is {1, 1, 99,
    // 49}.
    FillLine(dc, rect.right - width, rect.top, rect.right, rect.bottom, bottomRight);
    FillLine(dc, rect.left, rect.bottom - width, rect.right, rect.bottom, bottomRight);
    InflateRect(&rect, -width, -width);
}

class Win32PanelPeer final : public win32::ChildPeer<PanelPeer>, public win32::MessageTarget {
public:
    explicit Win32PanelPeer(WinControlPeer& parent) {
        Attach(win32::CreateTargetWindow(*this, PanelClass(), WS_EX_CONTROLPARENT,
                                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                         win32::HandleOf(parent)));
    }

    // A panel without a caption shows no text.
    void SetText(std::string_view) override {}
    void SetTabStop(bool tabStop) override { win32::SetStyleFlag(Handle(), WS_TABSTOP, tabStop); }
    void SetBevels(TBevelCut outer, TBevelCut inner) override {
        outer_ = outer;
        inner_ = inner;
        // TRUE erases the background too, or a bevel changed to bvNone would stay visible.
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
            DrawBevels(BeginPaint(Handle(), &paint));
            EndPaint(Handle(), &paint);
            return 0;
        }
        if (message == WM_PRINTCLIENT) {
            // Here the sender supplies the device context in wParam, so there is no BeginPaint.
            DrawBevels(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        if (const auto handled = win32::HandleForChildren(message, wParam, lParam)) {
            return *handled;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    void DrawBevels(HDC dc) {
        RECT rect;
        GetClientRect(Handle(), &rect);
        const int width = std::max(1, win32::ToDevice(1, win32::DpiOf(Handle())));
        DrawBevel(dc, rect, outer_, width);
        DrawBevel(dc, rect, inner_, width);
    }

    TBevelCut outer_ = TBevelCut::bvRaised;
    TBevelCut inner_ = TBevelCut::bvNone;
};

}  // namespace

std::unique_ptr<PanelPeer> CreatePanelPeer(TPanel&, WinControlPeer& parent) {
    return std::make_unique<Win32PanelPeer>(parent);
}

}  // namespace vcl
