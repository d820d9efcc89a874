/*
 * Halves the spare space, so an oversized window starts at 0: (1920 - 2000) / 2 = -40 becomes 0.
 */
#include "platform/vcl/screen_centre.h"

#include <algorithm>

TPoint ScreenCentredPosition(TSize outerSize, TSize screenSize) {
    return {std::max(0, (screenSize.Width - outerSize.Width) / 2),
            std::max(0, (screenSize.Height - outerSize.Height) / 2)};
}
