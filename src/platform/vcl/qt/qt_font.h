#pragma once

#include "platform/vcl/font.h"

#include <QFont>

// The Qt font for a component font. Windows face names map to
// metric-compatible faces that ship with the system: "Arial Narrow" to
// Liberation Sans Narrow, "MS Sans Serif" to Liberation Sans. Qt draws every
// script from Unicode, so the character set needs no mapping.
QFont ToQFont(const TFont& font);
