#include "platform/files/file_services.h"

#include <windows.h>

namespace files {

// The system's message without the full stop and line end Windows ends it
// with, so that it reads as the POSIX words do after a file's name.
std::string SystemErrorText(ErrorCode code) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) return "error " + std::to_string(code);
    std::string words(text, length);
    ::LocalFree(text);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' ||
                              words.back() == ' ' || words.back() == '.')) {
        words.pop_back();
    }
    return words;
}

}  // namespace files
