#pragma once

#include "platform/files/file_services.h"

#include <string_view>

// The create the results stream makes.
inline HANDLE CreateForWriting(const char* fileName) {
    return CreateFileA(fileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline BOOL WriteText(HANDLE file, std::string_view text) {
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The error of a create, or ERROR_SUCCESS when it succeeded; the handle is closed again.
inline DWORD CreateError(const char* fileName) {
    const HANDLE file = CreateForWriting(fileName);
    if (file == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(file);
    return ERROR_SUCCESS;
}
