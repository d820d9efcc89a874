#pragma once

#include <QLabel>

#include <string_view>

// A static text that sizes itself to its text: with word wrap it keeps its
// width and takes the height of its lines, without it takes the size of its
// one line. Transparent: it shows its parent's colour. A label that names a control is
// linked to it with SetFocusControl, so screen readers announce the control by its text.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    void SetCaption(std::string_view caption);
    void SetWordWrap(bool wordWrap);
    // The control this label names. Without an accelerator ("&") in the caption no Alt
    // shortcut comes with the link.
    void SetFocusControl(QWidget* control);

protected:
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();

    int wrapWidth_ = 0;
};
