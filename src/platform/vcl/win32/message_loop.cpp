/*
 * Gives all three loops one route for a message, which ends at the first step that takes it.
 */
#include "platform/vcl/win32/message_loop.h"

namespace vcl::win32 {

void MessageLoop::HandlePending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) Handle(message);
}

void MessageLoop::WaitAndHandle() {
    MSG message;
    // -1 only for an invalid window handle, which no call here passes.
    if (GetMessageW(&message, nullptr, 0, 0) == -1) return;
    // GetMessageW returns 0 for WM_QUIT; that is not tested here, so Handle still gets to report
    // it.
    Handle(message);
    HandlePending();
}

void MessageLoop::RunModal(HWND dialog, const std::function<bool()>& done) {
    MSG message;
    // `done` is tested only between messages, so it must come true while one is handled or the
    // loop sleeps on.
    while (!done()) {
        if (GetMessageW(&message, nullptr, 0, 0) == -1) return;
        Handle(message, dialog);
    }
}

void MessageLoop::Handle(MSG& message, HWND dialog) {
    if (message.message == WM_QUIT) {
        quitRequestTaken_();
        return;
    }
    if (dialog && IsDialogMessageW(dialog, &message)) return;
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && root != dialog && IsFormWindow(root) && IsDialogMessageW(root, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace vcl::win32
