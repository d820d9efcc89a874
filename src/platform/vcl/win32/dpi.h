#pragma once

#include <windows.h>

// The component layer gives every position, size and font height in pixels at
// 96 dots per inch; a window on a denser screen scales them by dpi / 96.
namespace vcl::win32 {

constexpr UINT kDesignDpi = USER_DEFAULT_SCREEN_DPI;

// The density the window is drawn at: its monitor's for a program aware of
// each monitor's density, 96 for one that is not (the system scales that one).
UINT DpiOf(HWND window);

inline int ToDevice(int designPixels, UINT dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

inline int ToDesign(int devicePixels, UINT dpi) {
    return MulDiv(devicePixels, static_cast<int>(kDesignDpi), static_cast<int>(dpi));
}

}  // namespace vcl::win32
