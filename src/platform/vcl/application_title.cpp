#include "platform/vcl/application_title.h"

namespace {

// The length of the UTF-8 sequence that `text` starts with: its lead byte and
// the continuation bytes after it.
std::size_t FirstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

}  // namespace

std::string ApplicationTitleFromFileName(
    std::string_view fileName, const std::function<std::string(std::string_view)>& lowerCase) {
    const std::string_view name = fileName.substr(0, fileName.find('.'));
    const std::size_t first = FirstCharacterLength(name);
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}
