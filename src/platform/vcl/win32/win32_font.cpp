/*
 * Creates GDI fonts from a font description, starting from the system's message font and replacing
 * only the parts the description gives. A face name is first resolved to an installed face, and
 * the answer is cached. The result travels in a FontHandle, which deletes the font with its owner.
 */
#include "platform/vcl/win32/win32_font.h"

#include "platform/vcl/font_faces.h"
#include "platform/vcl/win32/dpi.h"
#include "platform/vcl/win32/utf16.h"

#include <cwchar>
#include <map>
#include <system_error>
#include <vector>

namespace vcl::win32 {

namespace {

bool FaceIsInstalled(const std::wstring& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters into the zeroed structure, so the name stays terminated.
    std::wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(
        screen, &query,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            // Returning 0 stops the enumeration, as one match is enough.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

LOGFONTW MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return metrics.lfMessageFont;
}

}  // namespace

FontHandle& FontHandle::operator=(FontHandle&& other) noexcept {
    if (this != &other) {
        // The font held so far must no longer be in use by a window, as it is deleted here.
        if (font_) DeleteObject(font_);
        font_ = other.font_;
        other.font_ = nullptr;
    }
    return *this;
}

FontHandle::~FontHandle() {
    if (font_) DeleteObject(font_);
}

std::wstring InstalledFace(const std::string& faceName) {
    // Kept for the whole run, so a font installed after the first lookup of a name is not noticed.
    static std::map<std::string, std::wstring> found;
    if (const auto known = found.find(faceName); known != found.end()) return known->second;
    std::wstring face = ToUtf16(faceName);
    for (const std::string& candidate : FaceCandidates(faceName)) {
        if (FaceIsInstalled(ToUtf16(candidate))) {
            face = ToUtf16(candidate);
            break;
        }
    }
    return found.emplace(faceName, face).first->second;
}

FontHandle CreateScaledFont(const TFont& font, UINT dpi) {
    LOGFONTW description = MessageFont(dpi);
    // A height of 0 keeps the message font's own, which was already asked for at `dpi` and must
    // not be scaled again.
    if (font.Height != 0) description.lfHeight = ToDevice(font.Height, dpi);
    if (!font.Name.empty()) {
        const std::wstring face = InstalledFace(font.Name);
        std::wcsncpy(description.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        // Set only along with a named face; the message font keeps its own character set.
        description.lfCharSet = static_cast<BYTE>(font.Charset);
    }
    // Overrides what the message font brings, so fonts made here have normal weight and no
    // italics, underline or strikeout.
    description.lfWeight = FW_NORMAL;
    description.lfItalic = FALSE;
    description.lfUnderline = FALSE;
    description.lfStrikeOut = FALSE;
    HFONT created = CreateFontIndirectW(&description);
    if (!created)
        throw std::system_error(ERROR_INVALID_PARAMETER, std::system_category(),
                                "CreateFontIndirectW");
    return FontHandle(created);
}

}  // namespace vcl::win32
