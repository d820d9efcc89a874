/*
 * Detaches a window's message target before destroying the window, on move assignment as on
 * destruction; a null handle, as a moved-from holder has, is skipped.
 */
#include "platform/vcl/win32/owned_window.h"

#include "platform/vcl/win32/window_procedure.h"

namespace vcl::win32 {

namespace {

void TakeDown(HWND window) noexcept {
    if (!window) return;
    DetachTarget(window);
    DestroyWindow(window);
}

}  // namespace

OwnedWindow& OwnedWindow::operator=(OwnedWindow&& other) noexcept {
    if (this != &other) {
        TakeDown(window_);
        window_ = other.window_;
        other.window_ = nullptr;
    }
    return *this;
}

OwnedWindow::~OwnedWindow() {
    TakeDown(window_);
}

}  // namespace vcl::win32
