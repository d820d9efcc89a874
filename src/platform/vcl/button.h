#pragma once

#include "platform/vcl/notify_event.h"
#include "platform/vcl/win_control.h"

#include <string>
#include <string_view>

namespace vcl {
class ButtonPeer;
}

// A push button. Space or Enter on the focused button clicks it; the form's
// default button also takes an Enter that no other control took. A click
// passes the button's ModalResult to its form, then calls OnClick.
class TButton : public TWinControl {
public:
    explicit TButton(TWinControl* parent);

    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(std::string_view caption);

    bool Default() const noexcept { return default_; }
    void SetDefault(bool isDefault);
    int ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int result) noexcept { modalResult_ = result; }

    // What a click by the user does; the platform calls it.
    void Click();

    TNotifyEvent OnClick;

private:
    vcl::ButtonPeer& ButtonPeer() const noexcept;

    std::string caption_;
    bool default_ = false;
    int modalResult_ = 0;
};
