#include "platform/vcl/label.h"
#include "platform/vcl/win32/window_peer.h"

namespace vcl {

namespace {

// SS_LEFT wraps at word breaks; SS_LEFTNOWORDWRAP keeps one line.
constexpr DWORD kWrapStyles = SS_TYPEMASK;

class Win32LabelPeer final : public win32::ChildPeer<LabelPeer> {
public:
    explicit Win32LabelPeer(WinControlPeer& parent) {
        Attach(win32::CreateChildControl(L"STATIC", 0, SS_LEFT | SS_NOPREFIX, parent));
    }

    void SetWordWrap(bool wordWrap) override {
        win32::SetStyleFlag(Handle(), kWrapStyles, false);
        win32::SetStyleFlag(Handle(), wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP, true);
        InvalidateRect(Handle(), nullptr, TRUE);
    }

    // As the static control draws it: in its font, broken at words.
    TSize MeasureText(std::string_view text, int wrapWidth) const override {
        const UINT dpi = win32::DpiOf(Handle());
        const std::wstring wide = win32::ToUtf16(text);
        RECT lines{0, 0, win32::ToDevice(wrapWidth, dpi), 0};
        HDC dc = GetDC(Handle());
        HGDIOBJ previous = SelectObject(dc, Font());
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &lines,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS |
                      (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
        SelectObject(dc, previous);
        ReleaseDC(Handle(), dc);
        return {win32::ToDesign(lines.right, dpi), win32::ToDesign(lines.bottom, dpi)};
    }

    // Without an accelerator in the caption the link changes nothing a user of
    // Win32 notices.
    void SetFocusControl(WinControlPeer*) override {}
};

}  // namespace

std::unique_ptr<LabelPeer> CreateLabelPeer(TLabel&, WinControlPeer& parent) {
    return std::make_unique<Win32LabelPeer>(parent);
}

}  // namespace vcl
