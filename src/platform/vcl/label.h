#pragma once

#include <QLabel>

#include <string_view>

// A static text that sizes itself to its text: with word wrap it keeps its
// width and takes the height of its lines, without it takes the size of its
// one line. Transparent: it shows its parent's colour.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    void SetCaption(std::string_view caption);
    void SetWordWrap(bool wordWrap);

protected:
    void changeEvent(QEvent* event) override;

private:
    void AdjustBounds();

    int wrapWidth_ = 0;
};
