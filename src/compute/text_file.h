#pragma once

#include "compute/decimal_counter.h"
#include "compute/decimal_form.h"
#include "compute/results_line.h"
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
    // "number TAB peak TAB steps CR LF": the same bytes, write-outs and results
    // as those six pieces written one by one.
    void WriteLine(const DecimalCounter& number, std::int64_t peak, std::int64_t steps);
    // Hands over the waiting bytes and closes the file. If that write-out
    // fails the stream stays open, its buffer empty.
    void Close();
    // Lets go of the file after a failure: closes a handle still held without
    // writing anything and without recording a result.
    void Release() noexcept;

    bool IsOpenForOutput() const noexcept { return openForOutput_; }
    std::size_t WaitingBytes() const noexcept { return count_; }

private:
    static constexpr std::size_t kLongestLine = kResultsLineRoom;

    template <class Format>
    void AddPiece(int codeWhenClosed, Format format);
    void WriteLineByPieces(const DecimalCounter& number, std::int64_t peak, std::int64_t steps);
    // What was being added when the buffer filled: a single piece or a whole line.
    enum class Addition { Piece, Line };
    void HandOverFullBuffer(Addition addition) noexcept;
    std::size_t RestOfPieceAtBufferEnd(Addition addition, std::size_t end) const noexcept;
    bool WriteOut() noexcept;

    std::string fileName_;
    bool openForOutput_ = false;
    files::Handle handle_ = files::kInvalidHandleValue;
    // Room behind the buffer lets a piece or a whole line be formatted straight
    // into place and split only when it has reached the buffer's end.
    std::array<char, kBufferSize + kLongestLine> buffer_{};
    std::size_t count_ = 0;
};
