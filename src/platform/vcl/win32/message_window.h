#pragma once

#include "platform/vcl/win32/message_loop.h"

#include <string_view>

namespace vcl::win32 {

// The simple message window: a modal dialog with a fixed frame and no icon,
// captioned with `title` and wide enough to read it, `text` word-wrapped at
// most half the screen wide, and one OK button that is both default and
// cancel, so Enter, Esc, OK and the close box all close it. Centred on the
// primary screen; every other window of the program is disabled until it closes.
void ShowMessageWindow(MessageLoop& loop, std::string_view title, std::string_view text);

}  // namespace vcl::win32
