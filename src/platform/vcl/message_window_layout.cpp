/*
 * Computes the message window's rectangles in window pixels from sizes the caller has measured.
 */
#include "platform/vcl/message_window_layout.h"

#include <algorithm>

int MessageTextWrapWidth(TSize screen) {
    return screen.Width / 2;
}

MessageWindowLayout LayOutMessageWindow(TSize lines, int captionWidth,
                                        const std::function<int(int)>& scaled) {
    const int margin = scaled(kMessageWindowMargin);
    const TSize button{scaled(kMessageWindowButtonSize.Width),
                       scaled(kMessageWindowButtonSize.Height)};
    // The caption's width already counts as client width, so it gets no margins. With `scaled`
    // returning its input, a text 200 wide gives 224, and one 30 wide gives the button's 75 + 24 =
    // 99.
    const int width = std::max({lines.Width + 2 * margin, button.Width + 2 * margin, captionWidth});
    const int height = margin + lines.Height + margin + button.Height + margin;
    return {
        {margin, margin, lines.Width, lines.Height},
        {(width - button.Width) / 2, 2 * margin + lines.Height, button.Width, button.Height},
        {width, height},
    };
}
