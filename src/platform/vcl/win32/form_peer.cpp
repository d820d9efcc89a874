/*
 * Puts a form on a top-level Win32 window. The component layer calls in through the FormPeer
 * overrides with design pixels, which are scaled by the window's current density. Windows calls in
 * through HandleMessage, which turns closing, Enter, activation, scrolling and density changes
 * into calls on the form, the application window or the scrolling helper; what is left goes to
 * HandleForChildren and then to DefWindowProcW. Both paths share the remembered focus, so a form
 * that is hidden or deactivated comes back with the same control focused.
 */
#include "platform/vcl/form.h"
#include "platform/vcl/win32/application_window.h"
#include "platform/vcl/win32/container.h"
#include "platform/vcl/win32/form_scrolling.h"
#include "platform/vcl/win32/form_window.h"
#include "platform/vcl/win32/message_loop.h"
#include "platform/vcl/win32/tab_chain.h"
#include "platform/vcl/win32/window_peer.h"
#include "platform/vcl/win32/window_procedure.h"

#include <utility>

namespace vcl {

namespace win32 {

namespace {

// WS_HSCROLL and WS_VSCROLL belong to the scroll bars, WS_VISIBLE and
// WS_DISABLED to the window's state; the rest is the border style's.
constexpr DWORD kStateStyles = WS_VISIBLE | WS_DISABLED | WS_HSCROLL | WS_VSCROLL;

// The class is registered on the first call; later calls return the same atom, which is what
// IsFormWindow compares against.
ATOM FormClass() {
    static const ATOM atom = RegisterTargetClass(L"CollatzForm", COLOR_BTNFACE);
    return atom;
}

DWORD StyleOf(TFormBorderStyle style) {
    const DWORD frame =
        style == TFormBorderStyle::bsDialog ? WS_CAPTION | WS_SYSMENU : WS_OVERLAPPEDWINDOW;
    return frame | WS_CLIPCHILDREN;
}

// A dialog frame shows no icon in its title bar.
DWORD ExStyleOf(TFormBorderStyle style) {
    return WS_EX_CONTROLPARENT |
           (style == TFormBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME : WS_EX_WINDOWEDGE);
}

// Asks the control itself: a push button answers with one of the two codes, depending on whether
// it is the default one at the moment.
bool IsPushButton(HWND window) {
    const auto code = SendMessageW(window, WM_GETDLGCODE, 0, 0);
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

class Win32FormPeer final : public FormPeer,
                            public PeerWindow,
                            public FormWindow,
                            public MessageTarget {
public:
    explicit Win32FormPeer(TForm& form) : form_(form) {
        Attach(CreateTargetWindow(*this, FormClass(), ExStyleOf(style_), StyleOf(style_),
                                  ApplicationWindowHandle()));
        // The member starts out with a null window, because the handle exists only after Attach.
        scrolling_ = FormScrolling(Handle());
        SetProgramIcon(Handle(), true);
    }

    // A form's place and size are its outer ones, not bounds in a parent.
    void SetBounds(const TBounds&) override {}
    void SetVisible(bool visible) override {
        if (visible) {
            ShowAndActivate(nullptr);
        } else {
            Hide();
        }
    }
    // The controls take the form's font through the component layer; the
    // form itself draws no text.
    void SetFont(const TFont&) override {}
    void SetText(std::string_view text) override {
        SetWindowTextW(Handle(), ToUtf16(text).c_str());
    }
    void SetTabStop(bool) override {}

    void SetBorderStyle(TFormBorderStyle style) override {
        style_ = style;
        // Carried over from the live window: a visible form with a vertical bar must still have
        // both bits after the frame's style is replaced.
        const auto state =
            static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)) & kStateStyles;
        SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>(StyleOf(style) | state));
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(style)));
        SetProgramIcon(Handle(), style != TFormBorderStyle::bsDialog);
        // The system caches the frame's measurements, so a new style takes effect only with
        // SWP_FRAMECHANGED.
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    void SetOuterSize(TSize size) override {
        const UINT dpi = DpiOf(Handle());
        Resize(ToDevice(size.Width, dpi), ToDevice(size.Height, dpi));
    }

    // Scales first and adds the frame afterwards, as the frame is already measured in device
    // pixels. At 144 dpi a client size of 400 by 300 becomes 600 by 450, and the window is larger
    // than that by its borders and caption. Scroll bars are not counted in.
    void SetClientSize(TSize size) override {
        const UINT dpi = DpiOf(Handle());
        RECT outer{0, 0, ToDevice(size.Width, dpi), ToDevice(size.Height, dpi)};
        AdjustWindowRectExForDpi(&outer, StyleOf(style_), FALSE, ExStyleOf(style_), dpi);
        Resize(outer.right - outer.left, outer.bottom - outer.top);
    }

    // A client rectangle starts at 0, 0, so right and bottom are its width and height. Scroll bars
    // that are showing are already taken off.
    TSize ClientSize() const override {
        RECT client;
        GetClientRect(Handle(), &client);
        const UINT dpi = DpiOf(Handle());
        return {ToDesign(client.right, dpi), ToDesign(client.bottom, dpi)};
    }

    TBounds OuterBounds() const override {
        RECT outer;
        GetWindowRect(Handle(), &outer);
        const UINT dpi = DpiOf(Handle());
        return {ToDesign(outer.left, dpi), ToDesign(outer.top, dpi),
                ToDesign(outer.right - outer.left, dpi), ToDesign(outer.bottom - outer.top, dpi)};
    }

    void MoveOuterTo(TPoint topLeft) override {
        const UINT dpi = DpiOf(Handle());
        SetWindowPos(Handle(), nullptr, ToDevice(topLeft.X, dpi), ToDevice(topLeft.Y, dpi), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void SetScrollExtent(TSize extent) override { scrolling_.SetExtent(extent); }

    void SetTabChain(const std::vector<WinControlPeer*>& chain) override {
        std::vector<HWND> windows;
        for (const WinControlPeer* peer : chain) windows.push_back(HandleOf(*peer));
        OrderForTabbing(Handle(), windows);
    }

    // Remembers the focus before anything else, so that it also holds when the program is
    // minimized and the form is merely queued for the restore. In that case a pending show command
    // stays pending too.
    void ShowAndActivate(WinControlPeer* firstFocus) override {
        if (firstFocus) focus_ = HandleOf(*firstFocus);
        ApplicationWindow* application = TheApplicationWindow();
        if (application && application->Minimized()) {
            application->ShowOnRestore(Handle());
            return;
        }
        // The special show command serves once; every later showing is a plain SW_SHOW.
        ShowWindow(Handle(), std::exchange(showCommand_, SW_SHOW));
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
        // Activation has normally set the focus by now through WM_ACTIVATE. A form that was active
        // already gets no such message, so the focus is set here.
        if (!IsChild(Handle(), GetFocus())) RestoreFocus();
    }

    void ShowNextAs(int showCommand) override { showCommand_ = showCommand; }

    void Hide() override {
        // Before hiding, since the hidden window's controls lose the focus.
        SaveFocus();
        ShowWindow(Handle(), SW_HIDE);
    }

    bool Showing() const override { return IsWindowVisible(Handle()) != FALSE; }

    POINT ChildOrigin() const override { return scrolling_.ChildOrigin(); }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CLOSE:
                form_.Close();
                return 0;
            case WM_COMMAND:
                // A zero lParam tells the dialog keys' command from a control's notification,
                // which carries the control's handle and goes on to HandleForChildren.
                if (lParam == 0 && LOWORD(wParam) == IDOK) {
                    EnterNotTakenByAControl();
                    return 0;
                }
                // Esc: a form has no cancel button.
                if (lParam == 0 && LOWORD(wParam) == IDCANCEL) return 0;
                break;
            case WM_ACTIVATE:
                if (LOWORD(wParam) == WA_INACTIVE) {
                    SaveFocus();
                } else {
                    if (ApplicationWindow* application = TheApplicationWindow()) {
                        application->FormActivated(window);
                    }
                    // A nonzero high word means the window is minimized, where no control should
                    // take the focus.
                    if (!HIWORD(wParam)) RestoreFocus();
                }
                return 0;
            case WM_SETFOCUS:
                // The form's own window got the focus; it hands it on to a control, as keys typed
                // here would reach none.
                RestoreFocus();
                return 0;
            case WM_SYSCOMMAND:
                // The program minimizes as one, to its taskbar entry.
                if ((wParam & 0xFFF0) == SC_MINIMIZE && TheApplicationWindow()) {
                    TheApplicationWindow()->Minimize(SW_MINIMIZE);
                    return 0;
                }
                break;
            case WM_SIZE:
                scrolling_.Update();
                break;
            case WM_HSCROLL:
                scrolling_.Scroll(SB_HORZ, LOWORD(wParam));
                return 0;
            case WM_VSCROLL:
                scrolling_.Scroll(SB_VERT, LOWORD(wParam));
                return 0;
            case WM_DPICHANGED:
                // lParam points to the window rectangle that the system suggests for the new
                // density.
                ApplyDpiChange(*reinterpret_cast<const RECT*>(lParam));
                return 0;
            default:
                break;
        }
        if (const auto handled = HandleForChildren(message, wParam, lParam)) return *handled;
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    void Resize(int width, int height) {
        SetWindowPos(Handle(), nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // IsDialogMessage found no control that takes Enter: a focused push button
    // is clicked, else the form's default button.
    void EnterNotTakenByAControl() {
        HWND focus = GetFocus();
        if (IsChild(Handle(), focus) && IsPushButton(focus)) {
            // Takes the same way as a mouse click, whose WM_COMMAND also ends in Notify.
            if (PeerWindow* button = PeerWindowOf(focus)) button->Notify(BN_CLICKED);
            return;
        }
        form_.ClickDefaultButton();
    }

    // Leaves the remembered control alone when the focus is outside this form, so a late call
    // cannot overwrite it with a foreign window.
    void SaveFocus() {
        HWND focus = GetFocus();
        if (IsChild(Handle(), focus)) focus_ = focus;
    }

    void RestoreFocus() {
        HWND target = focus_;
        // The remembered control may have been hidden, disabled or destroyed since, or there may
        // be none yet; then the first tab stop takes the focus. With no tab stop either, the focus
        // stays where it is.
        if (!IsChild(Handle(), target) || !IsWindowVisible(target) || !IsWindowEnabled(target)) {
            target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
        }
        if (target) SetFocus(target);
    }

    // The order matters: the children are scrolled back to the origin, the window takes its new
    // size, and only then do the peers lay themselves out at the new density.
    void ApplyDpiChange(const RECT& suggested) {
        scrolling_.Reset();
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        EnumChildWindows(
            Handle(),
            [](HWND child, LPARAM) -> BOOL {
                // The enumeration also reaches controls nested in other controls; windows without
                // a peer are skipped.
                if (PeerWindow* peer = PeerWindowOf(child)) peer->ApplyDpi();
                return TRUE;
            },
            0);
        // Resizing has updated the bars through WM_SIZE, but a suggested rectangle of unchanged
        // size sends none.
        scrolling_.Update();
    }

    TForm& form_;
    TFormBorderStyle style_ = TFormBorderStyle::bsSizeable;
    FormScrolling scrolling_{nullptr};
    // The control to focus on the next activation; it may be stale, so RestoreFocus checks it
    // before use.
    HWND focus_ = nullptr;
    int showCommand_ = SW_SHOW;
};

}  // namespace

bool IsFormWindow(HWND window) {
    return IsOfClass(window, FormClass());
}

}  // namespace win32

std::unique_ptr<FormPeer> CreateFormPeer(TForm& form) {
    return std::make_unique<win32::Win32FormPeer>(form);
}

}  // namespace vcl
