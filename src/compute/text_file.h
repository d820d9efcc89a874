#pragma once

#include "platform/files/file_services.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// A write-only text stream with a 128-byte buffer, handed to the file
// services in whole 128-byte blocks as it fills and the rest at Close. Lines
// end in CR LF. No operation raises: failures are recorded with
// SetInOutResult for the caller's CheckInOutResult.
class TextFile {
public:
    static constexpr std::size_t kBufferSize = 128;

    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Names the file and resets the stream; a handle still held is closed
    // first, its waiting bytes dropped.
    void Assign(std::string fileName);
    // Creates or truncates the file and opens the stream for output.
    void Rewrite();
    void WriteNumber(std::int64_t value);
    void WriteChar(char c);
    void WriteLineEnd();
    // Hands over the waiting bytes and closes the file. If that write-out
    // fails the stream stays open, its buffer empty.
    void Close();
    // Lets go of the file after a failure: closes a handle still held without
    // writing anything and without recording a result.
    void Release() noexcept;

    bool IsOpenForOutput() const noexcept { return openForOutput_; }
    std::size_t WaitingBytes() const noexcept { return count_; }

private:
    void AppendPiece(const char* bytes, std::size_t length, int codeWhenClosed);
    bool WriteOut() noexcept;

    std::string fileName_;
    bool openForOutput_ = false;
    files::Handle handle_ = files::kInvalidHandleValue;
    std::array<char, kBufferSize> buffer_{};
    std::size_t count_ = 0;
};
