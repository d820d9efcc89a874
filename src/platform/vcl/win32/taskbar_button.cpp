#include "platform/vcl/win32/taskbar_button.h"

#include <cmath>

namespace vcl::win32 {

namespace {

// The bar's resolution: finer than any taskbar button is wide.
constexpr ULONGLONG kProgressTotal = 10000;

class SystemShell final : public TaskbarShell {
public:
    ITaskbarList3* CreateTaskbarList() override {
        ITaskbarList3* list = nullptr;
        if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_ITaskbarList3, reinterpret_cast<void**>(&list)))) {
            return nullptr;
        }
        if (FAILED(list->HrInit())) {
            list->Release();
            return nullptr;
        }
        return list;
    }

    void FlashWindow(const FLASHWINFO& request) override {
        FLASHWINFO copy = request;
        FlashWindowEx(&copy);
    }
};

SystemShell systemShell;
TaskbarShell* currentShell = &systemShell;

}  // namespace

TaskbarShell& SystemTaskbarShell() noexcept {
    return systemShell;
}

void SetTaskbarShell(TaskbarShell* shell) noexcept {
    currentShell = shell ? shell : &systemShell;
}

TaskbarButton::TaskbarButton(HWND window) noexcept : window_(window) {}

TaskbarButton::~TaskbarButton() {
    if (list_) list_->Release();
    if (comInitialized_) CoUninitialize();
}

UINT TaskbarButton::CreatedMessage() noexcept {
    static const UINT message = RegisterWindowMessageW(L"TaskbarButtonCreated");
    return message;
}

void TaskbarButton::Created() noexcept {
    if (!comInitialized_) {
        comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    ITaskbarList3* list = currentShell->CreateTaskbarList();
    if (!list) return;
    if (list_) list_->Release();
    list_ = list;
    if (state_ == TBPF_NOPROGRESS) return;
    list_->SetProgressState(window_, state_);
    list_->SetProgressValue(window_, value_, kProgressTotal);
}

void TaskbarButton::ShowProgress(double fraction) noexcept {
    Show(TBPF_NORMAL, static_cast<ULONGLONG>(std::lround(fraction * kProgressTotal)));
}

void TaskbarButton::HideProgress() noexcept {
    Show(TBPF_NOPROGRESS, 0);
}

// The whole bar in the error colour: a failure at the very start would leave no bar to colour.
void TaskbarButton::ShowFailure(bool failed) noexcept {
    Show(failed ? TBPF_ERROR : TBPF_NOPROGRESS, failed ? kProgressTotal : 0);
}

// What the shell answers changes nothing here: a button that cannot show
// progress is a button without progress, and the task goes on either way.
void TaskbarButton::Show(TBPFLAG state, ULONGLONG value) noexcept {
    const bool stateChanged = state != state_;
    state_ = state;
    value_ = value;
    if (!list_) return;
    if (stateChanged) list_->SetProgressState(window_, state);
    if (state != TBPF_NOPROGRESS) list_->SetProgressValue(window_, value, kProgressTotal);
}

void TaskbarButton::Flash() noexcept {
    currentShell->FlashWindow({sizeof(FLASHWINFO), window_, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0});
    flashing_ = true;
}

void TaskbarButton::StopFlashing() noexcept {
    if (!flashing_) return;
    flashing_ = false;
    currentShell->FlashWindow({sizeof(FLASHWINFO), window_, FLASHW_STOP, 0, 0});
}

}  // namespace vcl::win32
