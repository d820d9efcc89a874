#pragma once

#include <windows.h>

#include <shobjidl.h>

namespace vcl::win32 {

// What the program asks of the taskbar: the shell's ITaskbarList3 and
// FlashWindowEx, or a stand-in that records the requests in their place.
class TaskbarShell {
public:
    // A new reference to the shell's taskbar list, initialized; null where there is none.
    virtual ITaskbarList3* CreateTaskbarList() = 0;
    virtual void FlashWindow(const FLASHWINFO& request) = 0;

protected:
    ~TaskbarShell() = default;
};

// The system's own.
TaskbarShell& SystemTaskbarShell() noexcept;
// Puts `shell` in the system's place; null puts the system's back.
void SetTaskbarShell(TaskbarShell* shell) noexcept;

// The program's button on the taskbar, which belongs to the application
// window: a task's progress on it once the shell has made it, the mark of a
// failed task, and flashing for the user's attention. Where the shell has no
// taskbar list, or never says the button exists, progress and mark change nothing.
class TaskbarButton {
public:
    explicit TaskbarButton(HWND window) noexcept;
    ~TaskbarButton();
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // The shell's registered message that the button exists, sent to its
    // window once it is made, and again whenever the shell restarts.
    static UINT CreatedMessage() noexcept;
    // From now on the button shows progress, beginning with what it should show now.
    void Created() noexcept;

    void ShowProgress(double fraction) noexcept;
    void HideProgress() noexcept;
    void ShowFailure(bool failed) noexcept;

    // Flashes the button until StopFlashing(), when the program comes to the foreground.
    void Flash() noexcept;
    void StopFlashing() noexcept;

private:
    void Show(TBPFLAG state, ULONGLONG value) noexcept;

    HWND window_;
    ITaskbarList3* list_ = nullptr;
    bool comInitialized_ = false;
    // What the button should show, kept for a list that comes later.
    TBPFLAG state_ = TBPF_NOPROGRESS;
    ULONGLONG value_ = 0;
    bool flashing_ = false;
};

}  // namespace vcl::win32
