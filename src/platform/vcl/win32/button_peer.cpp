/*
 * Backs a TButton with a native push button; its clicks come back through the container's
 * WM_COMMAND to Notify, which calls TButton::Click.
 */
#include "platform/vcl/button.h"
#include "platform/vcl/win32/window_peer.h"

namespace vcl {

namespace {

class Win32ButtonPeer final : public win32::ChildPeer<ButtonPeer> {
public:
    Win32ButtonPeer(TButton& button, WinControlPeer& parent) : button_(button) {
        Attach(win32::CreateChildControl(L"BUTTON", 0, BS_PUSHBUTTON, parent));
    }

    void SetTabStop(bool tabStop) override { win32::SetStyleFlag(Handle(), WS_TABSTOP, tabStop); }
    void SetDefault(bool isDefault) override {
        // The default look changes through the message, not the style bits, so that the control
        // takes it up at once; TRUE has it redrawn.
        SendMessageW(Handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    // A click by mouse or Space, or Enter through the dialog keys.
    void Notify(WORD code) override {
        if (code == BN_CLICKED) button_.Click();
    }

private:
    TButton& button_;
};

}  // namespace

std::unique_ptr<ButtonPeer> CreateButtonPeer(TButton& button, WinControlPeer& parent) {
    return std::make_unique<Win32ButtonPeer>(button, parent);
}

}  // namespace vcl
