#pragma once

#include "platform/vcl/win32/owned_window.h"
#include "platform/vcl/win32/taskbar_button.h"
#include "platform/vcl/win32/window_procedure.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vcl::win32 {

// The application's own top-level window. It is never seen itself (it has no
// size), but it carries the application title and owns every form, so that the
// program has one taskbar entry named by the title, whatever the forms'
// captions say. It takes the quit request off the queue, hears of the end of
// the user's session, and minimizes and restores the forms as one program.
class ApplicationWindow final : public MessageTarget {
public:
    explicit ApplicationWindow(std::function<void()> quitRequestTaken);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const noexcept { return window_.Get(); }
    void SetTitle(std::string_view title);
    void PostQuitRequest();
    // While busy the end of the session asks the user first, showing `reason`.
    void SetBusy(std::string_view reason);
    void ClearBusy() noexcept;
    // The program's taskbar button, which is this window's.
    TaskbarButton& Taskbar() noexcept { return *taskbar_; }

    // The form that closing the taskbar entry closes and that the program's
    // activation falls back to.
    void SetMainForm(HWND form) noexcept { mainForm_ = form; }
    // Remembers the form that the program's activation goes back to; the user is back.
    void FormActivated(HWND form) noexcept;

    // Hides the visible forms and minimizes the taskbar entry; `showCommand`
    // is SW_MINIMIZE or SW_SHOWMINNOACTIVE.
    void Minimize(int showCommand);
    bool Minimized() const { return IsIconic(Handle()) != FALSE; }
    // A form shown while the program is minimized comes up with the restore.
    void ShowOnRestore(HWND form);

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void RestoreForms();
    void ActivateLastForm();

    OwnedWindow window_;
    std::function<void()> quitRequestTaken_;
    HWND mainForm_ = nullptr;
    HWND lastActiveForm_ = nullptr;
    bool busy_ = false;
    std::unique_ptr<TaskbarButton> taskbar_;
    std::vector<HWND> formsToRestore_;
};

// The application window while there is one; null before the application is
// initialized and after it is gone.
ApplicationWindow* TheApplicationWindow() noexcept;
HWND ApplicationWindowHandle() noexcept;

}  // namespace vcl::win32
