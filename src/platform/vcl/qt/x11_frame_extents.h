#pragma once

#include <QMargins>

#include <optional>

class QWindow;

namespace vcl::qt {

// The frame that the X11 window manager will put around `window`, asked for
// before the window is mapped, so that a window can be sized and centred by
// its outer size before the user sees it. Nothing where there is no X11, no
// window manager, or one that does not answer such requests.
std::optional<QMargins> RequestFrameExtents(QWindow& window);

}  // namespace vcl::qt
