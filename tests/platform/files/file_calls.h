#pragma once

#include "platform/files/file_services.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

inline bool WriteText(files::Handle file, std::string_view text) {
    std::uint32_t written = 0;
    return files::Write(file, text.data(), static_cast<std::uint32_t>(text.size()), written);
}

// The error of a create, or kSuccess when it succeeded; the handle is closed again.
inline files::ErrorCode CreateError(const char* fileName) {
    const files::Handle file = files::CreateForWriting(fileName);
    if (file == files::kInvalidHandleValue) return files::LastError();
    files::Close(file);
    return files::error::kSuccess;
}

inline void PutContents(const char* fileName, const std::string& contents) {
    std::ofstream(fileName, std::ios::binary) << contents;
}
