#pragma once

#include "platform/vcl/win_control.h"

#include <string>
#include <string_view>

namespace vcl {
class EditPeer;
}

// A single-line edit box that accepts any text.
class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);

    // The whole current text, as the user left it.
    std::string Text() const;
    void SetText(std::string_view text);

private:
    vcl::EditPeer& EditPeer() const noexcept;
};
