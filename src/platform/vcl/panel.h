#pragma once

#include "platform/vcl/win_control.h"

namespace vcl {
class PanelPeer;
}

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A plain container over its parent's colour, drawn with up to two 1-pixel
// bevels: the outer one at its edge, the inner one just inside. Not a tab stop.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

    TBevelCut BevelOuter() const noexcept { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const noexcept { return bevelInner_; }
    void SetBevelInner(TBevelCut cut);

private:
    vcl::PanelPeer& PanelPeer() const noexcept;

    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
};
