#pragma once

#include "platform/vcl/notify_event.h"

#include <QPushButton>

#include <string_view>

// A push button. Space or Enter on the focused button clicks it; the form's
// default button also takes an Enter that no other control took. A click
// passes the button's ModalResult to its form, then calls OnClick.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    void SetCaption(std::string_view caption);

    bool Default() const noexcept { return default_; }
    void SetDefault(bool isDefault);
    int ModalResult() const noexcept { return modalResult_; }
    void SetModalResult(int result) noexcept { modalResult_ = result; }

    TNotifyEvent OnClick;

private:
    void Clicked();

    bool default_ = false;
    int modalResult_ = 0;
};
