#include "support/scripted_file_backend.h"

ScriptedFileBackend::ScriptedFileBackend(int failingCall, DWORD errorCode)
    : failingCall_(failingCall), errorCode_(errorCode) {}

bool ScriptedFileBackend::FailsThisCall() {
    return static_cast<int>(calls_.size()) + 1 == failingCall_;
}

HANDLE ScriptedFileBackend::CreateFileA(const char* fileName, DWORD desiredAccess,
                                        DWORD shareMode, void* securityAttributes,
                                        DWORD creationDisposition, DWORD flagsAndAttributes,
                                        HANDLE templateFile) {
    if (FailsThisCall()) {
        calls_.push_back({CallKind::Create, 0, false});
        SetLastError(errorCode_);
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE handle = PosixFileBackend().CreateFileA(fileName, desiredAccess, shareMode,
                                                         securityAttributes, creationDisposition,
                                                         flagsAndAttributes, templateFile);
    calls_.push_back({CallKind::Create, 0, handle != INVALID_HANDLE_VALUE});
    return handle;
}

BOOL ScriptedFileBackend::WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite,
                                    DWORD* bytesWritten, void* overlapped) {
    if (FailsThisCall()) {
        calls_.push_back({CallKind::Write, bytesToWrite, false});
        if (bytesWritten != nullptr) *bytesWritten = 0;
        SetLastError(errorCode_);
        return FALSE;
    }
    const BOOL result =
        PosixFileBackend().WriteFile(file, buffer, bytesToWrite, bytesWritten, overlapped);
    calls_.push_back({CallKind::Write, bytesToWrite, result != FALSE});
    return result;
}

BOOL ScriptedFileBackend::CloseHandle(HANDLE object) {
    const bool fails = FailsThisCall();
    const BOOL result = PosixFileBackend().CloseHandle(object);
    calls_.push_back({CallKind::Close, 0, !fails && result != FALSE});
    if (!fails) return result;
    SetLastError(errorCode_);
    return FALSE;
}
