#pragma once

#include "platform/vcl/font.h"
#include "platform/vcl/object.h"
#include "platform/vcl/types.h"

#include <memory>

class TForm;
class TWinControl;

namespace vcl {
class ControlPeer;
}

// Something placed on a window: bounds in its parent's client area, a font
// that follows the parent's until one of its own is set, and visibility. The
// parent owns it and destroys it with itself. What the windowing system
// shows is the control's peer, made by the platform folder.
class TControl : public TObject {
public:
    explicit TControl(TWinControl* parent);
    ~TControl() override;

    TWinControl* Parent() const noexcept { return parent_; }
    // The form the control sits on; the form itself for a form.
    TForm* ParentForm();

    virtual void SetBounds(int left, int top, int width, int height);
    int Left() const noexcept { return bounds_.Left; }
    int Top() const noexcept { return bounds_.Top; }
    int Width() const noexcept { return bounds_.Width; }
    int Height() const noexcept { return bounds_.Height; }
    const TBounds& BoundsRect() const noexcept { return bounds_; }

    const TFont& Font() const noexcept { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const noexcept { return parentFont_; }

    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool visible);

    // For the platform folder: the control's representation in the windowing system.
    vcl::ControlPeer& Peer() const noexcept { return *peer_; }

protected:
    // Each kind of control makes its peer in its constructor and hands it over here,
    // which brings the peer up to the control's state.
    void AttachPeer(std::unique_ptr<vcl::ControlPeer> peer);
    // The font in use changed: own or inherited.
    virtual void FontChanged();

private:
    friend class TWinControl;
    void InheritFont(const TFont& font);

    TWinControl* parent_;
    std::unique_ptr<vcl::ControlPeer> peer_;
    TBounds bounds_;
    TFont font_;
    bool parentFont_ = true;
    bool visible_ = true;
};
