#pragma once

#include "platform/files/file_backend.h"

#include <vector>

// A file backend for tests: forwards every call to the POSIX backend and
// records it, except that one chosen call (counting creates, writes and
// closes together, from 1) fails with a chosen Windows error code instead.
// Install it with ScopedFileBackend.
class ScriptedFileBackend : public FileBackend {
public:
    enum class CallKind { Create, Write, Close };

    struct Call {
        CallKind kind;
        DWORD bytes;      // bytes asked for, for a write; 0 otherwise
        bool succeeded;
    };

    // failingCall 0 fails nothing.
    explicit ScriptedFileBackend(int failingCall = 0, DWORD errorCode = 0);

    HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                       void* securityAttributes, DWORD creationDisposition,
                       DWORD flagsAndAttributes, HANDLE templateFile) override;
    BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
                   void* overlapped) override;
    // A failing close still closes the real file, so tests leak nothing.
    BOOL CloseHandle(HANDLE object) override;

    const std::vector<Call>& Calls() const noexcept { return calls_; }

private:
    bool FailsThisCall();

    int failingCall_;
    DWORD errorCode_;
    std::vector<Call> calls_;
};
