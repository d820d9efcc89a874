#pragma once

#include "platform/files/file_services.h"

// What actually performs the file services. The process uses the POSIX
// backend; tests install another one for a scope to record or fail calls.
// A backend reports failures through SetLastError and the Windows result.
class FileBackend {
public:
    virtual ~FileBackend() = default;

    virtual HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                               void* securityAttributes, DWORD creationDisposition,
                               DWORD flagsAndAttributes, HANDLE templateFile) = 0;
    virtual BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite,
                           DWORD* bytesWritten, void* overlapped) = 0;
    virtual BOOL CloseHandle(HANDLE object) = 0;
};

// The backend over open/write/close, with an exclusive lock standing in for
// the Windows share mode.
FileBackend& PosixFileBackend();

// The backend the free functions of file_services.h forward to.
FileBackend& CurrentFileBackend();

// Installs a backend for the lifetime of this object, then restores the one before.
class ScopedFileBackend {
public:
    explicit ScopedFileBackend(FileBackend& backend);
    ~ScopedFileBackend();
    ScopedFileBackend(const ScopedFileBackend&) = delete;
    ScopedFileBackend& operator=(const ScopedFileBackend&) = delete;

private:
    FileBackend* previous_;
};
