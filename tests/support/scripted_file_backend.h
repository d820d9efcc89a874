#pragma once

#include "platform/files/file_backend.h"

#include <cstdint>
#include <vector>

// A file backend for tests: forwards every call to the system's backend and
// records it, except that one chosen call (counting creates, writes, cuts
// and closes together, from 1) fails instead: refused with a chosen Windows
// error code, or, for a write, cut short.
// Install it with files::ScopedBackend.
class ScriptedFileBackend : public files::Backend {
public:
    enum class CallKind { Create, Write, CutBack, Close };

    struct Call {
        CallKind kind;
        std::uint32_t bytes;  // bytes asked for, for a write; 0 otherwise
        bool succeeded;       // for a write: reported success and took every byte
    };

    // The chosen write hands only the first half of its bytes to the file and
    // fails without a code of the system's, as both real backends do when a
    // file stops taking bytes.
    struct ShortWrite {
        int call;
    };

    // failingCall 0 fails nothing.
    explicit ScriptedFileBackend(int failingCall = 0, files::ErrorCode errorCode = 0);
    explicit ScriptedFileBackend(ShortWrite shortWrite);

    files::Handle CreateForWriting(const char* fileName) override;
    files::Handle CreateForStreaming(const char* fileName) override;
    bool Write(files::Handle file, const void* bytes, std::uint32_t count,
               std::uint32_t& written) override;
    // A failing close still closes the real file, so tests leak nothing.
    bool Close(files::Handle file) override;
    bool CutBack(files::Handle file, std::uint64_t length) override;

    const std::vector<Call>& Calls() const noexcept { return calls_; }

private:
    bool FailsThisCall();
    bool RefusesThisCall();
    files::Handle RecordCreate(files::Handle (files::Backend::*create)(const char*),
                               const char* fileName);

    int failingCall_;
    files::ErrorCode errorCode_;
    bool shortWrite_ = false;
    std::vector<Call> calls_;
};
