/*
 * Handles the messages that native controls send to the window holding them, and leaves the rest
 * to the caller through an empty result.
 */
#include "platform/vcl/win32/container.h"

#include "platform/vcl/win32/window_peer.h"

namespace vcl::win32 {

std::optional<LRESULT> HandleForChildren(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (PeerWindow* child = PeerWindowOf(reinterpret_cast<HWND>(lParam))) {
                child->Notify(HIWORD(wParam));
                return 0;
            }
            // No peer stands behind lParam, so the caller's own handling goes on.
            return std::nullopt;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            // A system brush, which nobody has to delete.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace vcl::win32
