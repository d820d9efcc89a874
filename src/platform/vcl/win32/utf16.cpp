/*
 * Converts with two calls each way: the first measures, the second fills a string of exactly that
 * length. Explicit sizes are passed, so no terminator is counted or written.
 */
#include "platform/vcl/win32/utf16.h"

#include <windows.h>

#include <system_error>

namespace vcl::win32 {

namespace {

[[noreturn]] void ThrowLastError(const char* what) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

}  // namespace

std::wstring ToUtf16(std::string_view utf8) {
    // The conversion functions reject a length of 0, so empty text would otherwise end in an
    // exception.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // With flags 0, malformed UTF-8 does not fail but turns into replacement characters.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length == 0) ThrowLastError("UTF-8 to UTF-16");
    std::wstring utf16(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), length);
    return utf16;
}

std::string ToUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (length == 0) ThrowLastError("UTF-16 to UTF-8");
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace vcl::win32
