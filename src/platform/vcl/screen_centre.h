#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of the given outer size (frame included) goes to be centred
// on the primary screen: whole pixels, remainder dropped, never negative.
QPoint ScreenCentredPosition(QSize outerSize);

// The size of `window` with the frame that the window system reports for it
// (none where it reports the frame only once the window is mapped).
QSize OuterSize(QWidget* window);

// Moves `window` so that its outer size is centred on the primary screen.
void CentreOnScreen(QWidget* window);
