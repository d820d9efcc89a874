#pragma once

#include "platform/vcl/peers.h"
#include "platform/vcl/win32/dpi.h"
#include "platform/vcl/win32/owned_window.h"
#include "platform/vcl/win32/utf16.h"
#include "platform/vcl/win32/win32_font.h"

#include <windows.h>

#include <string>

class TControl;

namespace vcl::win32 {

// What every Win32 peer is: one native window, which leads back to its peer.
// The peer owns the window; children's peers go first, so nothing else
// destroys it.
class PeerWindow {
public:
    PeerWindow() = default;
    PeerWindow(const PeerWindow&) = delete;
    PeerWindow& operator=(const PeerWindow&) = delete;
    virtual ~PeerWindow();

    HWND Handle() const noexcept { return window_.Get(); }

    // A notification that the native control sent its parent (WM_COMMAND).
    virtual void Notify(WORD /*code*/) {}
    // The window is now on a screen of another density: place, size and font again.
    virtual void ApplyDpi() {}
    // Where the children's design origin lies in this window's client area;
    // it moves as the window scrolls.
    virtual POINT ChildOrigin() const { return {0, 0}; }

protected:
    void Attach(HWND handle);
    // Hands `font` to the window, then lets go of the one it drew with.
    void HandOverFont(FontHandle font);
    HFONT Font() const noexcept { return font_.Get(); }

private:
    // Declared before the window, so that the window and its children go
    // while the font they draw with is still there.
    FontHandle font_;
    OwnedWindow window_;
};

// The peer of one of the layer's windows; null for any other window.
PeerWindow* PeerWindowOf(HWND window);
HWND HandleOf(const ControlPeer& peer);

// A native child control (button, edit box, static text) on `parent`, with a
// control id of its own so that IsDialogMessage can name it.
HWND CreateChildControl(const wchar_t* windowClass, DWORD exStyle, DWORD style,
                        const ControlPeer& parent);

std::string WindowText(HWND window);
void SetStyleFlag(HWND window, DWORD flag, bool on);

// The parts of a child control's peer that are the same for every kind.
template <class PeerBase>
class ChildPeer : public PeerBase, public PeerWindow {
public:
    void SetBounds(const TBounds& bounds) override {
        bounds_ = bounds;
        Place();
    }
    void SetVisible(bool visible) override { ShowWindow(Handle(), visible ? SW_SHOWNA : SW_HIDE); }
    void SetFont(const TFont& font) override {
        fontSpec_ = font;
        HandOverFont(CreateScaledFont(font, DpiOf(Handle())));
    }
    void SetText(std::string_view text) override {
        SetWindowTextW(Handle(), ToUtf16(text).c_str());
    }
    void ApplyDpi() override {
        SetFont(fontSpec_);
        Place();
    }

private:
    void Place() {
        const UINT dpi = DpiOf(Handle());
        HWND parent = GetParent(Handle());
        const PeerWindow* parentPeer = PeerWindowOf(parent);
        const POINT origin = parentPeer ? parentPeer->ChildOrigin() : POINT{0, 0};
        MoveWindow(Handle(), origin.x + ToDevice(bounds_.Left, dpi),
                   origin.y + ToDevice(bounds_.Top, dpi), ToDevice(bounds_.Width, dpi),
                   ToDevice(bounds_.Height, dpi), TRUE);
    }

    TBounds bounds_;
    TFont fontSpec_;
};

}  // namespace vcl::win32

// The native window that shows `control`: for tests and tools that must reach into Win32.
HWND WindowOf(const TControl* control);
