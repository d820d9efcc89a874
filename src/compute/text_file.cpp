#include "compute/text_file.h"

#include "compute/decimal_form.h"
#include "compute/in_out_result.h"

#include <cstring>
#include <utility>

void TextFile::Assign(std::string fileName) {
    Release();
    fileName_ = std::move(fileName);
}

void TextFile::Rewrite() {
    Release();
    handle_ = files::CreateForWriting(fileName_.c_str());
    if (handle_ == files::kInvalidHandleValue) {
        SetInOutResult(static_cast<int>(files::LastError()));
        return;
    }
    openForOutput_ = true;
}

void TextFile::WriteNumber(std::int64_t value) {
    AddPiece(kFileNotOpenForOutput, [value](char* out) { return WriteDecimal(out, value); });
}

void TextFile::WriteChar(char c) {
    if (!openForOutput_) {
        SetInOutResult(kFileNotOpenForOutput);
        return;
    }
    // A character that fills the buffer waits there for the next piece.
    if (count_ == kBufferSize && !WriteOut()) return;
    buffer_[count_++] = c;
}

void TextFile::WriteLineEnd() {
    AddPiece(kFileNotOpen, [](char* out) {
        out[0] = '\r';
        out[1] = '\n';
        return out + 2;
    });
}

void TextFile::WriteLine(const DecimalCounter& number, std::int64_t peak, std::int64_t steps) {
    if (!openForOutput_ || count_ == kBufferSize) {
        WriteLineByPieces(number, peak, steps);
        return;
    }
    char* const out = FormatResultsLine(buffer_.data() + count_, number, peak, steps);
    count_ = static_cast<std::size_t>(out - buffer_.data());
    if (count_ >= kBufferSize) HandOverFullBuffer(Addition::Line);
}

void TextFile::Close() {
    if (!openForOutput_) {
        SetInOutResult(kFileNotOpen);
        return;
    }
    if (count_ > 0 && !WriteOut()) return;
    openForOutput_ = false;
    const files::Handle handle = std::exchange(handle_, files::kInvalidHandleValue);
    if (!files::Close(handle)) SetInOutResult(static_cast<int>(files::LastError()));
}

void TextFile::Release() noexcept {
    if (handle_ != files::kInvalidHandleValue) files::Close(handle_);
    handle_ = files::kInvalidHandleValue;
    openForOutput_ = false;
    count_ = 0;
}

// Numbers and line ends: `format` writes the piece at the given place, with
// room behind the buffer for the longest, and returns its end.
template <class Format>
void TextFile::AddPiece(int codeWhenClosed, Format format) {
    if (!openForOutput_) {
        SetInOutResult(codeWhenClosed);
        return;
    }
    // A character that filled the buffer is still waiting to go out.
    if (count_ == kBufferSize && !WriteOut()) return;
    count_ = static_cast<std::size_t>(format(buffer_.data() + count_) - buffer_.data());
    if (count_ >= kBufferSize) HandOverFullBuffer(Addition::Piece);
}

// For a closed stream, or one whose full buffer still waits to go out.
void TextFile::WriteLineByPieces(const DecimalCounter& number, std::int64_t peak,
                                 std::int64_t steps) {
    AddPiece(kFileNotOpenForOutput, [&number](char* out) { return number.CopyTo(out); });
    WriteChar('\t');
    WriteNumber(peak);
    WriteChar('\t');
    WriteNumber(steps);
    WriteLineEnd();
}

// A piece that reached the buffer's end goes out with it at once, and what lies
// past the end waits for the next block; a failed write-out takes the rest of
// that piece with it.
void TextFile::HandOverFullBuffer(Addition addition) noexcept {
    const std::size_t end = count_;
    count_ = kBufferSize;
    if (WriteOut()) {
        // The whole room behind the block, a copy of fixed size done in a few
        // moves, rather than a call to copy just the bytes that wait there.
        std::memcpy(buffer_.data(), buffer_.data() + kBufferSize, buffer_.size() - kBufferSize);
        count_ = end - kBufferSize;
        return;
    }
    const std::size_t firstKept = kBufferSize + RestOfPieceAtBufferEnd(addition, end);
    count_ = end - firstKept;
    std::memmove(buffer_.data(), buffer_.data() + firstKept, count_);
}

// How many of the bytes past the buffer's end, up to `end`, belong to the piece
// that was being added when the buffer filled. After a single piece, all of
// them. In a line, the rest of the piece that holds the buffer's last byte or,
// when that is a TAB, which waits, the number after it: either way, up to the
// next TAB or CR.
std::size_t TextFile::RestOfPieceAtBufferEnd(Addition addition, std::size_t end) const noexcept {
    if (addition == Addition::Piece) return end - kBufferSize;
    std::size_t rest = 0;
    while (kBufferSize + rest < end && buffer_[kBufferSize + rest] != '\t' &&
           buffer_[kBufferSize + rest] != '\r')
        ++rest;
    return rest;
}

// The buffer is empty afterwards whether or not the call succeeded. A file
// that took fewer bytes than it was handed has lost the rest, so that is a
// failure too: with the system's code where it gave one, else "Disk full".
bool TextFile::WriteOut() noexcept {
    const auto count = static_cast<std::uint32_t>(count_);
    std::uint32_t written = 0;
    const bool ok = files::Write(handle_, buffer_.data(), count, written);
    count_ = 0;
    if (ok && written == count) return true;
    SetInOutResult(CodeOfFailedWrite(ok ? files::error::kSuccess : files::LastError()));
    return false;
}
