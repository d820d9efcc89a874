#pragma once

#include <string>
#include <string_view>

// The windows speak UTF-8 std::string; the W functions speak UTF-16. These
// two are the only crossings.
namespace vcl::win32 {

std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

}  // namespace vcl::win32
