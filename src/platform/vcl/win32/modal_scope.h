#pragma once

#include <windows.h>

#include <vector>

namespace vcl::win32 {

// While a modal window is up, every other window of the program is disabled.
// Afterwards they are enabled again, before the modal window goes so that the
// system hands the activation back to the program, and the window that was
// active is active again.
class ModalScope {
public:
    // `modal` (may be null) is the modal window itself, which stays enabled.
    explicit ModalScope(HWND modal);
    ~ModalScope() { End(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // Enables the others again; call before destroying the modal window.
    void End();

private:
    HWND previouslyActive_;
    HWND modal_;
    std::vector<HWND> disabled_;
    bool ended_ = false;
};

}  // namespace vcl::win32
