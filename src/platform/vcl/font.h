#pragma once

#include <QFont>

#include <string_view>

// A regular font of the given character height in pixels (the em, without
// internal leading). Windows face names map to metric-compatible faces that
// ship with the system: "Arial Narrow" to Liberation Sans Narrow, "MS Sans
// Serif" to Liberation Sans.
QFont FontOfHeight(std::string_view faceName, int characterHeight);
