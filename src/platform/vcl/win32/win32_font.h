#pragma once

#include "platform/vcl/font.h"

#include <windows.h>

#include <string>

namespace vcl::win32 {

// A GDI font that this program made, deleted with its owner.
class FontHandle {
public:
    FontHandle() = default;
    explicit FontHandle(HFONT font) noexcept : font_(font) {}
    FontHandle(FontHandle&& other) noexcept : font_(other.font_) { other.font_ = nullptr; }
    FontHandle& operator=(FontHandle&& other) noexcept;
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    ~FontHandle();

    HFONT Get() const noexcept { return font_; }

private:
    HFONT font_ = nullptr;
};

// The face that draws `faceName`: the first of its candidates (font_faces.h)
// that is installed, else the name as given, for the font mapper to match.
std::wstring InstalledFace(const std::string& faceName);

// `font` at the density `dpi`; an empty name or a zero height takes the
// system's message font for that part.
FontHandle CreateScaledFont(const TFont& font, UINT dpi);

}  // namespace vcl::win32
