#include "platform/vcl/edit.h"

#include "platform/vcl/utf8.h"

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

void TEdit::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

std::string TEdit::Text() const {
    return ToUtf8(text());
}

void TEdit::SetText(std::string_view text) {
    setText(ToQString(text));
}
