/*
 * Backs a TEdit with the native single-line edit control and reads the text from that control
 * whenever it is asked for.
 */
#include "platform/vcl/edit.h"
#include "platform/vcl/win32/window_peer.h"

namespace vcl {

namespace {

class Win32EditPeer final : public win32::ChildPeer<EditPeer> {
public:
    explicit Win32EditPeer(WinControlPeer& parent) {
        // Without ES_AUTOHSCROLL typing would stop at the control's right edge.
        Attach(
            win32::CreateChildControl(L"EDIT", WS_EX_CLIENTEDGE, ES_LEFT | ES_AUTOHSCROLL, parent));
    }

    std::string Text() const override { return win32::WindowText(Handle()); }
    void SetTabStop(bool tabStop) override { win32::SetStyleFlag(Handle(), WS_TABSTOP, tabStop); }
};

}  // namespace

std::unique_ptr<EditPeer> CreateEditPeer(TEdit&, WinControlPeer& parent) {
    return std::make_unique<Win32EditPeer>(parent);
}

}  // namespace vcl
