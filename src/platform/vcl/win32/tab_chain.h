#pragma once

#include <windows.h>

#include <vector>

namespace vcl::win32 {

// Makes Tab in `form` visit `chain` in order. IsDialogMessage walks each
// window's children in their z-order and descends into a child marked
// WS_EX_CONTROLPARENT, so the chain becomes z-order: each window, and each of
// its containers not yet placed, goes after the last one placed under the
// same parent.
void OrderForTabbing(HWND form, const std::vector<HWND>& chain);

}  // namespace vcl::win32
