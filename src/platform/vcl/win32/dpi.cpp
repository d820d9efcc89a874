/*
 * Looks up a density that is never zero, since ToDesign divides by it.
 */
#include "platform/vcl/win32/dpi.h"

namespace vcl::win32 {

UINT DpiOf(HWND window) {
    const UINT dpi = window ? GetDpiForWindow(window) : GetDpiForSystem();
    return dpi != 0 ? dpi : kDesignDpi;
}

}  // namespace vcl::win32
