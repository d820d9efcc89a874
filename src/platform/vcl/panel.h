#pragma once

#include <QWidget>

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A plain container drawn with up to two 1-pixel bevels, the outer one at
// its edge and the inner one just inside, over its parent's colour.
class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
};
