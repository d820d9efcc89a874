/*
 * Stands between the code under test and the system's file backend, and makes the one call picked
 * in the constructor fail while the rest go through. A call's number comes from the record of
 * earlier ones, so each method first decides whether to fail and only then records the call.
 */
#include "support/scripted_file_backend.h"

ScriptedFileBackend::ScriptedFileBackend(int failingCall, files::ErrorCode errorCode)
    : failingCall_(failingCall), errorCode_(errorCode) {}

ScriptedFileBackend::ScriptedFileBackend(ShortWrite shortWrite)
    : failingCall_(shortWrite.call), errorCode_(files::error::kSuccess), shortWrite_(true) {}

bool ScriptedFileBackend::FailsThisCall() {
    // The current call is not recorded yet, hence the 1: with two calls recorded, a failingCall_
    // of 3 picks this one. 0 matches none.
    return static_cast<int>(calls_.size()) + 1 == failingCall_;
}

// A short write cuts only a write short; any other call chosen goes through.
bool ScriptedFileBackend::RefusesThisCall() {
    return !shortWrite_ && FailsThisCall();
}

files::Handle ScriptedFileBackend::RecordCreate(
    files::Handle (files::Backend::*create)(const char*), const char* fileName) {
    if (RefusesThisCall()) {
        calls_.push_back({CallKind::Create, 0, false});
        files::SetLastError(errorCode_);
        return files::kInvalidHandleValue;
    }
    // The pointer to member lets both ways of creating a file share one count and one way to fail.
    const files::Handle handle = (files::SystemBackend().*create)(fileName);
    calls_.push_back({CallKind::Create, 0, handle != files::kInvalidHandleValue});
    return handle;
}

files::Handle ScriptedFileBackend::CreateForWriting(const char* fileName) {
    return RecordCreate(&files::Backend::CreateForWriting, fileName);
}

files::Handle ScriptedFileBackend::CreateForStreaming(const char* fileName) {
    return RecordCreate(&files::Backend::CreateForStreaming, fileName);
}

bool ScriptedFileBackend::Write(files::Handle file, const void* bytes, std::uint32_t count,
                                std::uint32_t& written) {
    if (shortWrite_ && FailsThisCall()) {
        // Half is rounded down, so of 5 bytes 2 are handed on, and the real write itself fills in
        // written.
        files::SystemBackend().Write(file, bytes, count / 2, written);
        calls_.push_back({CallKind::Write, count, false});
        // Set last, over whatever code the real write left behind.
        files::SetLastError(files::error::kSuccess);
        return false;
    }
    if (RefusesThisCall()) {
        calls_.push_back({CallKind::Write, count, false});
        written = 0;
        files::SetLastError(errorCode_);
        return false;
    }
    const bool result = files::SystemBackend().Write(file, bytes, count, written);
    calls_.push_back({CallKind::Write, count, result});
    return result;
}

bool ScriptedFileBackend::Close(files::Handle file) {
    const bool fails = RefusesThisCall();
    const bool result = files::SystemBackend().Close(file);
    calls_.push_back({CallKind::Close, 0, !fails && result});
    if (!fails) return result;
    // Set after the real close, which could otherwise replace the chosen code with its own.
    files::SetLastError(errorCode_);
    return false;
}

bool ScriptedFileBackend::CutBack(files::Handle file, std::uint64_t length) {
    if (RefusesThisCall()) {
        calls_.push_back({CallKind::CutBack, 0, false});
        files::SetLastError(errorCode_);
        return false;
    }
    const bool result = files::SystemBackend().CutBack(file, length);
    calls_.push_back({CallKind::CutBack, 0, result});
    return result;
}
