/*
 * Ties a native window to its peer through a window property and holds the helpers that create
 * child controls, read their text and change their style. Attach sets the property, PeerWindowOf
 * reads it, and the destructor removes it before the window is destroyed.
 */
#include "platform/vcl/win32/window_peer.h"

#include "platform/vcl/control.h"
#include "platform/vcl/win32/window_procedure.h"

#include <system_error>

namespace vcl::win32 {

namespace {

constexpr const wchar_t* kPeerProperty = L"collatz.peer";

}  // namespace

// The window itself goes with its holder, right after this.
PeerWindow::~PeerWindow() {
    // What the window is told while it goes must not reach a peer that is half gone.
    if (Handle()) RemovePropW(Handle(), kPeerProperty);
}

void PeerWindow::Attach(HWND handle) {
    window_ = OwnedWindow(handle);
    // Stored as a PeerWindow pointer, the very type PeerWindowOf casts back to; a pointer to
    // another base could have a different address.
    SetPropW(handle, kPeerProperty, this);
}

void PeerWindow::HandOverFont(FontHandle font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    // The move deletes the old font, so the window must have been given the new one first.
    font_ = std::move(font);
}

PeerWindow* PeerWindowOf(HWND window) {
    return window ? static_cast<PeerWindow*>(GetPropW(window, kPeerProperty)) : nullptr;
}

HWND HandleOf(const ControlPeer& peer) {
    // A peer that is not a PeerWindow throws std::bad_cast.
    return dynamic_cast<const PeerWindow&>(peer).Handle();
}

HWND CreateChildControl(const wchar_t* windowClass, DWORD exStyle, DWORD style,
                        const ControlPeer& parent) {
    // Above IDOK and IDCANCEL, which IsDialogMessage sends for Enter and Esc.
    static WORD nextId = 100;
    HWND control =
        CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                        HandleOf(parent), reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId++)),
                        GetModuleHandleW(nullptr), nullptr);
    if (!control) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowExW");
    }
    return control;
}

std::string WindowText(HWND window) {
    // One more for the terminator: "OK" has length 2, gets a buffer of 3, and is cut back to the 2
    // characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return ToUtf8(text);
}

void SetStyleFlag(HWND window, DWORD flag, bool on) {
    // The current style is read first so that the other bits survive.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(on ? style | flag : style & ~flag));
}

}  // namespace vcl::win32

HWND WindowOf(const TControl* control) {
    return vcl::win32::HandleOf(control->Peer());
}
