#pragma once

#include <string_view>

// The simple message window: `text` in a modal dialog captioned with the
// application title, with one "OK" button that Enter, Esc and the close box
// work as well. Returns once the user has closed it; meanwhile every other
// window of the program is disabled.
void ShowMessage(std::string_view text);
