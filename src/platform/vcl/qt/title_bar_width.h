#pragma once

class QString;

// The width a window needs for a usual title bar to show `title` whole. The
// window manager draws the title bar, so its font and buttons are not known
// here: the title is measured in a bold face of the application font, as
// frames commonly draw it, and room is left for four buttons (window menu,
// minimize, maximize, close; frames often show the last two even where they
// do nothing) plus a margin on either side of the text, each about as wide as
// the title bar is high.
int TitleBarWidth(const QString& title);
