#include "platform/vcl/win32/application_window.h"

#include "platform/vcl/win32/utf16.h"

#include <algorithm>
#include <utility>

namespace vcl::win32 {

namespace {

constexpr UINT kQuitRequest = WM_APP + 1;
constexpr UINT kActivateLastForm = WM_APP + 2;

ApplicationWindow* theApplicationWindow = nullptr;

ATOM ApplicationWindowClass() {
    static const ATOM atom = RegisterTargetClass(L"CollatzApplication", COLOR_BTNFACE);
    return atom;
}

}  // namespace

ApplicationWindow* TheApplicationWindow() noexcept {
    return theApplicationWindow;
}

HWND ApplicationWindowHandle() noexcept {
    return theApplicationWindow ? theApplicationWindow->Handle() : nullptr;
}

ApplicationWindow::ApplicationWindow(std::function<void()> quitRequestTaken)
    : quitRequestTaken_(std::move(quitRequestTaken)) {
    window_ = OwnedWindow(CreateTargetWindow(
        *this, ApplicationWindowClass(), 0,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, nullptr));
    // Before the window shows: its activation may stop a flash.
    taskbar_ = std::make_unique<TaskbarButton>(Handle());
    // Visible, so that the taskbar lists it; of no size, so that nobody sees it;
    // in the middle of the screen, where what centres on its owner is centred.
    SetWindowPos(Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN) / 2,
                 GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetProgramIcon(Handle(), true);
    theApplicationWindow = this;
}

// Detached first: the taskbar button's teardown below may pump messages,
// which must not reach members already gone. The window itself goes with its
// holder, last.
ApplicationWindow::~ApplicationWindow() {
    theApplicationWindow = nullptr;
    DetachTarget(Handle());
    taskbar_.reset();
}

void ApplicationWindow::SetTitle(std::string_view title) {
    SetWindowTextW(Handle(), ToUtf16(title).c_str());
}

void ApplicationWindow::PostQuitRequest() {
    PostMessageW(Handle(), kQuitRequest, 0, 0);
}

// Windows without the reason (Wine among them) still ask, through the answer
// to WM_QUERYENDSESSION, so a refused reason is no failure of the run.
void ApplicationWindow::SetBusy(std::string_view reason) {
    busy_ = true;
    ShutdownBlockReasonCreate(Handle(), ToUtf16(reason).c_str());
}

void ApplicationWindow::ClearBusy() noexcept {
    busy_ = false;
    ShutdownBlockReasonDestroy(Handle());
}

void ApplicationWindow::FormActivated(HWND form) noexcept {
    lastActiveForm_ = form;
    taskbar_->StopFlashing();
}

void ApplicationWindow::Minimize(int showCommand) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM self) -> BOOL {
            auto& application = *reinterpret_cast<ApplicationWindow*>(self);
            if (GetWindow(window, GW_OWNER) == application.Handle() && IsWindowVisible(window)) {
                ShowWindow(window, SW_HIDE);
                application.formsToRestore_.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    ShowWindow(Handle(), showCommand);
}

void ApplicationWindow::ShowOnRestore(HWND form) {
    if (std::find(formsToRestore_.begin(), formsToRestore_.end(), form) == formsToRestore_.end()) {
        formsToRestore_.push_back(form);
    }
}

void ApplicationWindow::RestoreForms() {
    const std::vector<HWND> forms = std::exchange(formsToRestore_, {});
    for (HWND form : forms) {
        if (IsWindow(form)) ShowWindow(form, SW_SHOWNA);
    }
    ActivateLastForm();
}

void ApplicationWindow::ActivateLastForm() {
    HWND form = lastActiveForm_;
    if (!IsWindow(form) || !IsWindowVisible(form)) form = mainForm_;
    if (IsWindow(form) && IsWindowVisible(form) && IsWindowEnabled(form)) {
        SetForegroundWindow(form);
        SetActiveWindow(form);
    }
}

LRESULT ApplicationWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TaskbarButton::CreatedMessage()) {
        taskbar_->Created();
        return 0;
    }
    switch (message) {
        case kQuitRequest:
            quitRequestTaken_();
            return 0;
        case WM_QUERYENDSESSION:
            return busy_ ? FALSE : TRUE;
        case WM_ENDSESSION:
            if (wParam) {
                quitRequestTaken_();
                // The flag alone would not wake a loop waiting for a posted message.
                PostMessageW(Handle(), WM_NULL, 0, 0);
            }
            return 0;
        case WM_CLOSE:
            // Closing the taskbar entry is closing the main form.
            if (mainForm_) PostMessageW(mainForm_, WM_CLOSE, 0, 0);
            return 0;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED && !formsToRestore_.empty()) RestoreForms();
            return 0;
        case WM_ACTIVATE:
            // The taskbar entry activates this window; the user means the forms.
            if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(Handle(), kActivateLastForm, 0, 0);
            return 0;
        case WM_ACTIVATEAPP:
            // The user is back in the program, whichever of its windows took them.
            if (wParam) taskbar_->StopFlashing();
            return 0;
        case kActivateLastForm:
            if (!Minimized() && GetActiveWindow() == Handle()) ActivateLastForm();
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace vcl::win32
