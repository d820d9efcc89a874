/*
 * Disables the thread's other top-level windows and later enables just those again. A window
 * already disabled is not recorded, so a nested scope leaves the outer scope's windows disabled.
 */
#include "platform/vcl/win32/modal_scope.h"

namespace vcl::win32 {

ModalScope::ModalScope(HWND modal) : previouslyActive_(GetActiveWindow()), modal_(modal) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM self) -> BOOL {
            auto& scope = *reinterpret_cast<ModalScope*>(self);
            if (window != scope.modal_ && IsWindowEnabled(window)) {
                scope.disabled_.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    for (HWND window : disabled_) EnableWindow(window, FALSE);
}

void ModalScope::End() {
    // The destructor calls this again after an explicit End, which then does nothing.
    if (ended_) return;
    ended_ = true;
    for (HWND window : disabled_) {
        if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    if (IsWindow(previouslyActive_) && IsWindowVisible(previouslyActive_)) {
        SetActiveWindow(previouslyActive_);
    }
}

}  // namespace vcl::win32
