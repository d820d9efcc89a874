#include "compute/text_file.h"

#include "compute/in_out_result.h"

#include <algorithm>
#include <charconv>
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
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    AppendPiece(digits, static_cast<std::size_t>(end - digits), kFileNotOpenForOutput);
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
    AppendPiece("\r\n", 2, kFileNotOpen);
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

// Numbers and line ends: a piece that fills the buffer is written out at once,
// and a failed write-out drops the rest of the piece.
void TextFile::AppendPiece(const char* bytes, std::size_t length, int codeWhenClosed) {
    if (!openForOutput_) {
        SetInOutResult(codeWhenClosed);
        return;
    }
    // A character that filled the buffer is still waiting to go out.
    if (count_ == kBufferSize && !WriteOut()) return;
    while (length > 0) {
        const std::size_t taken = std::min(length, kBufferSize - count_);
        std::memcpy(buffer_.data() + count_, bytes, taken);
        count_ += taken;
        bytes += taken;
        length -= taken;
        if (count_ == kBufferSize && !WriteOut()) return;
    }
}

// The buffer is empty afterwards whether or not the call succeeded.
bool TextFile::WriteOut() noexcept {
    std::uint32_t written = 0;
    const bool ok =
        files::Write(handle_, buffer_.data(), static_cast<std::uint32_t>(count_), written);
    count_ = 0;
    if (!ok) SetInOutResult(static_cast<int>(files::LastError()));
    return ok;
}
