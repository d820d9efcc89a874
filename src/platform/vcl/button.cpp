#include "platform/vcl/button.h"

#include "platform/vcl/form.h"
#include "platform/vcl/utf8.h"

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Outside a QDialog Qt clicks a focused button on Enter only when asked to.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { Clicked(); });
}

void TButton::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void TButton::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    setDefault(isDefault);
    // An auto-default button gives up its default look when it loses focus.
    setAutoDefault(!isDefault);
}

void TButton::Clicked() {
    if (modalResult_ != 0) {
        if (auto* form = dynamic_cast<TForm*>(window())) form->SetModalResult(modalResult_);
    }
    CallHandler(OnClick, this);
}
