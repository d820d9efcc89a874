#pragma once

#include "platform/vcl/control.h"

#include <string>
#include <string_view>

namespace vcl {
class LabelPeer;
}

class TWinControl;

// A static text over its parent's colour that sizes itself to its text: with
// word wrap it keeps its width and takes the height of its lines, without it
// takes the size of its one line. A label that names a control is linked to
// it with FocusControl, so that screen readers announce the control by the
// label's text; without an accelerator in the caption no Alt shortcut comes
// with the link.
class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);

    void SetBounds(int left, int top, int width, int height) override;
    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(std::string_view caption);
    bool WordWrap() const noexcept { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    TWinControl* FocusControl() const noexcept { return focusControl_; }
    void SetFocusControl(TWinControl* control);

protected:
    void FontChanged() override;

private:
    vcl::LabelPeer& LabelPeer() const noexcept;
    void AdjustBounds();

    std::string caption_;
    bool wordWrap_ = false;
    int wrapWidth_ = 0;
    TWinControl* focusControl_ = nullptr;
};
