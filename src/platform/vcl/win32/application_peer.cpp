/*
 * Implements the application's platform services on Windows, mostly by passing calls on to two
 * members: the application window, for title, taskbar, busy state and quit requests, and the
 * message loop. Both are given the same callback for a quit request taken. The rest asks Windows
 * directly, converting between UTF-8 and UTF-16 and between device and design pixels on the way.
 * ShowMainForm also honours the way the launcher asked the program to appear.
 */
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"
#include "platform/vcl/win32/application_window.h"
#include "platform/vcl/win32/dpi.h"
#include "platform/vcl/win32/error_report.h"
#include "platform/vcl/win32/form_window.h"
#include "platform/vcl/win32/message_loop.h"
#include "platform/vcl/win32/message_window.h"
#include "platform/vcl/win32/utf16.h"
#include "platform/vcl/win32/window_peer.h"
#include "platform/vcl/win32/window_procedure.h"

#include <windows.h>

#include <string>

namespace vcl {

namespace {

// What the launcher asked for in the process's start-up information: SW_SHOW
// when it asked for nothing.
WORD LauncherShowRequest() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // wShowWindow means something only when the flag is set.
    return (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOW;
}

class Win32ApplicationPeer final : public ApplicationPeer {
public:
    explicit Win32ApplicationPeer(ApplicationEvents events)
        : window_(events.quitRequestTaken), loop_(events.quitRequestTaken) {
        // The handler is set through a free function, outside this object, which is why the
        // destructor has to take it away again.
        win32::SetEscapedExceptionHandler(std::move(events.handleException));
    }

    // This body runs before the members are destroyed, so the handler is already gone while loop_
    // and window_ go down.
    ~Win32ApplicationPeer() override { win32::SetEscapedExceptionHandler(nullptr); }

    std::string ExecutableFileName() const override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length =
                GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            // A result equal to the buffer size means the path was cut off: 260 in a buffer of 260
            // leads to a retry with 520. A failure returns 0 and ends as an empty name.
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            path.resize(path.size() * 2);
        }
        // For C:\\tools\\app.exe the last separator is at 8, and the name starts at 9.
        const std::size_t slash = path.find_last_of(L"\\/");
        return win32::ToUtf8(slash == std::wstring::npos ? path : path.substr(slash + 1));
    }

    std::string LowerCase(std::string_view text) const override {
        std::wstring wide = win32::ToUtf16(text);
        // Works in place on a counted buffer, so the length stays the same and no terminator is
        // needed.
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
        return win32::ToUtf8(wide);
    }

    TBounds PrimaryScreenBounds() const override {
        // The system metrics are in device pixels, whereas TBounds holds pixels at 96 dots per
        // inch.
        const UINT dpi = win32::DpiOf(nullptr);
        return {0, 0, win32::ToDesign(GetSystemMetrics(SM_CXSCREEN), dpi),
                win32::ToDesign(GetSystemMetrics(SM_CYSCREEN), dpi)};
    }

    void SetTitle(std::string_view title) override { window_.SetTitle(title); }
    // Windows ties the taskbar entry to the executable, not to a name.
    void SetDesktopEntry(std::string_view) override {}

    void HandlePendingMessages() override { loop_.HandlePending(); }
    void WaitAndHandleMessages() override { loop_.WaitAndHandle(); }
    void PostQuitRequest() override { window_.PostQuitRequest(); }
    void ShowProgress(double fraction) override { window_.Taskbar().ShowProgress(fraction); }
    void HideProgress() noexcept override { window_.Taskbar().HideProgress(); }
    void ShowFailure(bool failed) noexcept override { window_.Taskbar().ShowFailure(failed); }

    // Every window of the program belongs to this, the GUI thread.
    bool ProgramActive() const noexcept override {
        const HWND foreground = GetForegroundWindow();
        // There may be no foreground window for a moment, which counts as not active. The
        // comparison is with the calling thread, so the answer holds only on the GUI thread.
        return foreground && GetWindowThreadProcessId(foreground, nullptr) == GetCurrentThreadId();
    }
    void RequestAttention() noexcept override { window_.Taskbar().Flash(); }

    void SetBusy(std::string_view reason) override { window_.SetBusy(reason); }
    void ClearBusy() noexcept override { window_.ClearBusy(); }

    void ShowMainForm(TForm& form) override {
        // Comes before every branch, so the application window knows its main form by the time
        // anything is minimized or shown.
        window_.SetMainForm(win32::HandleOf(form.FormPeer()));
        switch (LauncherShowRequest()) {
            case SW_SHOWMAXIMIZED:
                // Has to be set before Show, the call it is meant for.
                dynamic_cast<win32::FormWindow&>(form.FormPeer()).ShowNextAs(SW_SHOWMAXIMIZED);
                form.Show();
                break;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
            case SW_SHOWMINNOACTIVE:
                // The form comes up with the program's first restore.
                window_.Minimize(SW_SHOWMINNOACTIVE);
                form.Show();
                break;
            // Other requests, SW_HIDE among them, show the form in the ordinary way.
            default:
                form.Show();
                break;
        }
    }

    void ShowMessageWindow(std::string_view title, std::string_view text) override {
        // Unlike the error box, this window is given the application's own message loop.
        win32::ShowMessageWindow(loop_, title, text);
    }

    void ShowErrorReport(std::string_view title, std::string_view text) override {
        win32::ShowErrorBox(title, text);
    }

private:
    // Declared first, so it is built before the loop and destroyed after it.
    win32::ApplicationWindow window_;
    win32::MessageLoop loop_;
};

}  // namespace

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(ApplicationEvents events) {
    return std::make_unique<Win32ApplicationPeer>(std::move(events));
}

}  // namespace vcl
