#pragma once

#include <windows.h>

#include <functional>

// Taking messages off the GUI thread's queue and handing them on, as the
// event loop, the pump and the modal windows all do it: keyboard navigation
// first (Tab, Shift+Tab, Enter, Esc and Space in a form, through
// IsDialogMessage), then translation into characters, then the window's
// procedure. A WM_QUIT met on the way is a quit request: it only reports.
namespace vcl::win32 {

class MessageLoop {
public:
    explicit MessageLoop(std::function<void()> quitRequestTaken)
        : quitRequestTaken_(std::move(quitRequestTaken)) {}

    // Handles every message pending, and returns without waiting.
    void HandlePending();
    // Waits for one message, handles it and whatever else is pending.
    void WaitAndHandle();
    // Handles messages until `done` holds, with `dialog` taking the keys
    // that navigate a dialog: the loop of a modal window.
    void RunModal(HWND dialog, const std::function<bool()>& done);

private:
    void Handle(MSG& message, HWND dialog = nullptr);

    std::function<void()> quitRequestTaken_;
};

// Whether `window` is a form, whose keys IsDialogMessage navigates.
bool IsFormWindow(HWND window);

}  // namespace vcl::win32
