#pragma once

#include <cstdint>
#include <string>

enum class TFontCharset : std::uint8_t { Default = 1, Russian = 204 };

// A regular font by face name and height. A negative Height is the character
// height in pixels (the em, without internal leading), as stored settings give
// it; 0 leaves the windowing system's default. Faces that are not installed
// map to metric-compatible ones.
struct TFont {
    std::string Name;
    int Height = 0;
    TFontCharset Charset = TFontCharset::Default;
    friend bool operator==(const TFont&, const TFont&) = default;
};
