#pragma once

#include <QLineEdit>

#include <string>
#include <string_view>

// A single-line edit box that accepts any text.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    std::string Text() const;
    void SetText(std::string_view text);
};
