#pragma once

#include "platform/vcl/types.h"

// Where a window of the given outer size (frame included) goes to be centred
// on a screen of the given size: whole pixels, remainder dropped, never negative.
TPoint ScreenCentredPosition(TSize outerSize, TSize screenSize);
