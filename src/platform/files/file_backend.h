#pragma once

#include "platform/files/file_services.h"

namespace files {

// What actually performs the file services. The process uses the system's
// backend; tests install another one for a scope to record or fail calls.
// A backend reports failures through SetLastError and its result.
class Backend {
public:
    virtual ~Backend() = default;

    virtual Handle CreateForWriting(const char* fileName) = 0;
    // The backend's own create, unless it has reason to tell the two apart.
    virtual Handle CreateForStreaming(const char* fileName) { return CreateForWriting(fileName); }
    // The system's own unless a backend has reason to stand in for it.
    virtual Handle OpenStandardOutput();
    virtual bool Write(Handle file, const void* bytes, std::uint32_t count,
                       std::uint32_t& written) = 0;
    virtual bool Close(Handle file) = 0;
    // The system's own unless a backend has reason to stand in for it.
    virtual bool CutBack(Handle file, std::uint64_t length);
};

// The operating system's own file services; each platform folder supplies it.
Backend& SystemBackend();

// The backend the free functions of file_services.h forward to.
Backend& CurrentBackend();

// Installs a backend for the lifetime of this object, then restores the one before.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend& backend);
    ~ScopedBackend();
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* previous_;
};

}  // namespace files
