#pragma once

#include <windows.h>

#include <optional>

// What a window that holds controls (a form, a panel) does for them.
namespace vcl::win32 {

// A native control's notification goes on to the control's peer, and static
// texts draw over the container's face colour. Empty for every other message.
std::optional<LRESULT> HandleForChildren(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vcl::win32
