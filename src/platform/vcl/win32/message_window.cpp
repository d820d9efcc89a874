/*
 * Shows a text and an OK button in a popup window and holds the caller until it is closed. The
 * constructor makes the window and its controls, gives them font and texts, and sizes and centres
 * the window while it is still hidden. Run then disables the thread's other windows and handles
 * messages. Closing only sets a flag that ends the loop; the native window is destroyed later,
 * with the C++ object, when the other windows are enabled again.
 */
#include "platform/vcl/win32/message_window.h"

#include "platform/vcl/message_window_layout.h"
#include "platform/vcl/screen_centre.h"
#include "platform/vcl/win32/application_window.h"
#include "platform/vcl/win32/container.h"
#include "platform/vcl/win32/dpi.h"
#include "platform/vcl/win32/modal_scope.h"
#include "platform/vcl/win32/owned_window.h"
#include "platform/vcl/win32/utf16.h"
#include "platform/vcl/win32/win32_font.h"
#include "platform/vcl/win32/window_procedure.h"

#include <system_error>

namespace vcl::win32 {

namespace {

// Used both to create the window and to compute its frame in Layout, so the two stay in step.
// WS_VISIBLE is left out: Run shows the window once it is laid out.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

ATOM MessageWindowClass() {
    static const ATOM atom = RegisterTargetClass(L"CollatzMessageWindow", COLOR_BTNFACE);
    return atom;
}

// A `wrapWidth` of 0 measures the text as a single line; a positive one breaks it at words.
// DT_CALCRECT draws nothing and only resizes the rectangle, which starts at 0,0, so its right and
// bottom are the extent. One word wider than `wrapWidth` makes the result wider too.
SIZE TextExtent(HFONT font, const std::wstring& text, int wrapWidth) {
    RECT lines{0, 0, wrapWidth, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    DrawTextW(
        dc, text.c_str(), static_cast<int>(text.size()), &lines,
        DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    // The old font goes back before the context is released, so the caller may delete `font`
    // afterwards.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return {lines.right, lines.bottom};
}

// The client width that leaves the whole caption readable beside the close box.
int CaptionClientWidth(const std::wstring& title, UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    FontHandle captionFont(CreateFontIndirectW(&metrics.lfCaptionFont));
    const int closeBox = metrics.iCaptionWidth;
    // For a caption 200 pixels wide and caption buttons of 36, this gives 200 + 72 = 272 plus the
    // scaled margin.
    return TextExtent(captionFont.Get(), title, 0).cx + 2 * closeBox +
           ToDevice(kMessageWindowMargin, dpi);
}

void MoveTo(HWND control, const TBounds& bounds) {
    MoveWindow(control, bounds.Left, bounds.Top, bounds.Width, bounds.Height, FALSE);
}

HWND CreateControl(const wchar_t* windowClass, DWORD style, HWND parent, int id) {
    // Created with no size, since Layout places it once the texts are measured. For a child window
    // the menu parameter carries the control id.
    HWND control = CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (!control) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowExW");
    }
    return control;
}

class MessageWindow final : public MessageTarget {
public:
    // Every member is whole before the window exists, so a control that cannot
    // be made leaves nothing behind: the window goes with its holder.
    MessageWindow(std::string_view title, std::string_view text) {
        window_ = OwnedWindow(CreateTargetWindow(*this, MessageWindowClass(), kExStyle, kStyle,
                                                 ApplicationWindowHandle()));
        // The window has to exist by now: its density scales the font, and the font decides what
        // Layout measures.
        dpi_ = DpiOf(Window());
        font_ = CreateScaledFont({}, dpi_);
        label_ = CreateControl(L"STATIC", SS_LEFT | SS_NOPREFIX, Window(), -1);
        ok_ = CreateControl(L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, Window(), IDOK);
        SetWindowTextW(Window(), ToUtf16(title).c_str());
        SetWindowTextW(label_, ToUtf16(text).c_str());
        SetWindowTextW(ok_, L"OK");
        // WM_SETFONT does not hand over ownership: the controls go on drawing with font_, which
        // must outlive them.
        for (HWND control : {label_, ok_}) {
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        }
        Layout(ToUtf16(title), ToUtf16(text));
    }

    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    void Run(MessageLoop& loop) {
        // Made before the window is shown, so that it records the window that was active until
        // then.
        ModalScope modal(Window());
        ShowWindow(Window(), SW_SHOW);
        SetForegroundWindow(Window());
        SetFocus(ok_);
        loop.RunModal(Window(), [this] { return closed_; });
        // Ended while this window still exists. If the loop throws, the scope's destructor does
        // the same.
        modal.End();
    }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_COMMAND:
                // OK, Enter (IDOK) and Esc (IDCANCEL) alike.
                if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) closed_ = true;
                return 0;
            case WM_CLOSE:
                // Returning 0 keeps DefWindowProcW from destroying the window here, which is left
                // to window_.
                closed_ = true;
                return 0;
            default:
                break;
        }
        if (const auto handled = HandleForChildren(message, wParam, lParam)) return *handled;
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    void Layout(const std::wstring& title, const std::wstring& text) {
        const TSize screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const SIZE lines = TextExtent(font_.Get(), text, MessageTextWrapWidth(screen));
        const MessageWindowLayout layout =
            LayOutMessageWindow({lines.cx, lines.cy}, CaptionClientWidth(title, dpi_),
                                [this](int pixels) { return ToDevice(pixels, dpi_); });
        MoveTo(label_, layout.text);
        MoveTo(ok_, layout.button);

        // Grows the client area to the outer size. With a frame of 3 and a caption of 23, a client
        // of 300 by 120 becomes {-3, -26, 303, 123}, which is 306 by 149.
        RECT outer{0, 0, layout.client.Width, layout.client.Height};
        AdjustWindowRectExForDpi(&outer, kStyle, FALSE, kExStyle, dpi_);
        const SIZE size{outer.right - outer.left, outer.bottom - outer.top};
        const TPoint centred = ScreenCentredPosition({size.cx, size.cy}, screen);
        SetWindowPos(Window(), nullptr, centred.X, centred.Y, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND Window() const noexcept { return window_.Get(); }

    // The font before the window: the window and its controls go first.
    FontHandle font_;
    OwnedWindow window_;
    UINT dpi_ = 0;
    HWND label_ = nullptr;
    HWND ok_ = nullptr;
    // Set by HandleMessage, read by the loop in Run and never reset, so one object serves one
    // showing.
    bool closed_ = false;
};

}  // namespace

void ShowMessageWindow(MessageLoop& loop, std::string_view title, std::string_view text) {
    MessageWindow(title, text).Run(loop);
}

}  // namespace vcl::win32
