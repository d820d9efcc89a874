#include "platform/files/file_services.h"

#include "platform/files/file_backend.h"

namespace files {

namespace {

thread_local ErrorCode lastError = error::kSuccess;

// Null while no ScopedBackend is alive: the system's backend serves.
Backend* installedBackend = nullptr;

}  // namespace

Backend& CurrentBackend() {
    return installedBackend != nullptr ? *installedBackend : SystemBackend();
}

ScopedBackend::ScopedBackend(Backend& backend) : previous_(installedBackend) {
    installedBackend = &backend;
}

ScopedBackend::~ScopedBackend() {
    installedBackend = previous_;
}

Handle Backend::OpenStandardOutput() {
    return SystemBackend().OpenStandardOutput();
}

bool Backend::CutBack(Handle file, std::uint64_t length) {
    return SystemBackend().CutBack(file, length);
}

Handle OpenStandardOutput() {
    return CurrentBackend().OpenStandardOutput();
}

Handle CreateForWriting(const char* fileName) {
    return CurrentBackend().CreateForWriting(fileName);
}

Handle CreateForStreaming(const char* fileName) {
    return CurrentBackend().CreateForStreaming(fileName);
}

bool Write(Handle file, const void* bytes, std::uint32_t count, std::uint32_t& written) {
    return CurrentBackend().Write(file, bytes, count, written);
}

bool Close(Handle file) {
    return CurrentBackend().Close(file);
}

bool CutBack(Handle file, std::uint64_t length) {
    return CurrentBackend().CutBack(file, length);
}

ErrorCode LastError() {
    return lastError;
}

void SetLastError(ErrorCode code) {
    lastError = code;
}

}  // namespace files
