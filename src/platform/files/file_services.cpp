#include "platform/files/file_services.h"

#include "platform/files/file_backend.h"

namespace {

thread_local DWORD lastError = ERROR_SUCCESS;

// Null while no ScopedFileBackend is alive: the POSIX backend serves.
FileBackend* installedBackend = nullptr;

}  // namespace

FileBackend& CurrentFileBackend() {
    return installedBackend != nullptr ? *installedBackend : PosixFileBackend();
}

ScopedFileBackend::ScopedFileBackend(FileBackend& backend) : previous_(installedBackend) {
    installedBackend = &backend;
}

ScopedFileBackend::~ScopedFileBackend() { installedBackend = previous_; }

HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                   void* securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile) {
    return CurrentFileBackend().CreateFileA(fileName, desiredAccess, shareMode,
                                            securityAttributes, creationDisposition,
                                            flagsAndAttributes, templateFile);
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* overlapped) {
    return CurrentFileBackend().WriteFile(file, buffer, bytesToWrite, bytesWritten, overlapped);
}

BOOL CloseHandle(HANDLE object) { return CurrentFileBackend().CloseHandle(object); }

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD errorCode) { lastError = errorCode; }
