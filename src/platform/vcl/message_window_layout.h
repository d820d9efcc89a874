#pragma once

#include "platform/vcl/types.h"

#include <functional>

// The simple message window's layout, the same on every platform: the text
// word-wrapped at half the screen's width, a margin around it, the 75 × 25
// OK button centred below it, the client area wide enough for the caption
// to be read whole. A peer measures the text and the caption and makes the
// window; the window is centred on the primary screen by its outer size
// (ScreenCentredPosition).
inline constexpr int kMessageWindowMargin = 12;
inline constexpr TSize kMessageWindowButtonSize{75, 25};

// How wide the text may run before it wraps, in the screen's own pixels.
int MessageTextWrapWidth(TSize screen);

struct MessageWindowLayout {
    TBounds text;    // the text's lines, in the client area
    TBounds button;  // OK
    TSize client;
};

// `lines`: the text's extent, wrapped at MessageTextWrapWidth; `captionWidth`:
// the client width that shows the whole caption beside the title bar's
// buttons. Both in the window's pixels, into which `scaled` turns the
// layer's (at 96 dots per inch).
MessageWindowLayout LayOutMessageWindow(TSize lines, int captionWidth,
                                        const std::function<int(int)>& scaled);
