/*
 * Reads a file through zlib into one buffer and hands out its lines as views into that buffer. The
 * bytes from begin_ to end_ are read but not yet handed out; Next looks for a line end among them
 * and calls Refill when there is none. Refill moves or enlarges the buffer, which is why a line
 * lasts only until the next call. ReadEveryLine drives this loop and adds the file and line number
 * to a refusal.
 */
#include "plot/line_reader.h"

#include "plot/plot_errors.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

gzFile AsGzFile(void* file) {
    return static_cast<gzFile>(file);
}

// Z_ERRNO means that the file system failed, not zlib, so the reason is in errno.
std::string ReadFailure(const std::string& path, gzFile file) {
    int code = Z_OK;
    const char* text = gzerror(file, &code);
    if (code == Z_ERRNO) text = std::strerror(errno);
    return path + ": cannot read: " + text;
}

}  // namespace

LineReader::LineReader(std::string path) : path_(std::move(path)), buffer_(kBlockSize) {
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(path_, sizeUnknown);
    fileSize_ = sizeUnknown ? 0 : static_cast<std::int64_t>(size);
    // Cleared so that an errno left by an earlier call is not taken for the reason gzopen failed.
    errno = 0;
    file_ = gzopen(path_.c_str(), "rb");
    if (file_ == nullptr) {
        throw EPlotFileError(path_ + ": cannot open: " +
                             (errno != 0 ? std::strerror(errno) : "out of memory"));
    }
    // zlib accepts a buffer size only before the first read.
    gzbuffer(AsGzFile(file_), kBlockSize);
}

LineReader::~LineReader() {
    gzclose(AsGzFile(file_));
}

// Keeps the unread part of the buffer, and grows the buffer when a single line
// fills it: a path's values may have any number of digits.
bool LineReader::Refill() {
    if (atEnd_) return false;
    // Growing a full buffer here, or moving the unread bytes down below, leaves room for at least
    // one byte. A read of zero bytes would look like the end of the file.
    if (begin_ == 0 && end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
    // gzread returns its count as an int, so the request is kept within that range.
    const auto room = static_cast<unsigned>(std::min<std::size_t>(buffer_.size() - end_, 1u << 30));
    const int got = gzread(AsGzFile(file_), buffer_.data() + end_, room);
    if (got < 0) throw EPlotFileError(ReadFailure(path_, AsGzFile(file_)));
    // A gzip stream cut short reads as its end; zlib says so only when asked.
    int code = Z_OK;
    gzerror(AsGzFile(file_), &code);
    // Z_BUF_ERROR is let through here so that bytes read before the cut are still used; it is
    // thrown once a read brings nothing.
    if (code != Z_OK && code != Z_BUF_ERROR) throw EPlotFileError(ReadFailure(path_, AsGzFile(file_)));
    if (got == 0) {
        if (code == Z_BUF_ERROR) throw EPlotFileError(path_ + ": cannot read: the compressed data is cut short");
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(got);
    bytesRead_.store(gzoffset(AsGzFile(file_)), std::memory_order_relaxed);
    return true;
}

bool LineReader::Next(std::string_view& line) {
    for (std::size_t searched = begin_;;) {
        // Fetched anew on each pass, as Refill may have moved the buffer's memory.
        const char* start = buffer_.data();
        const void* found = std::memchr(start + searched, '\n', end_ - searched);
        if (found != nullptr) {
            auto lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - start);
            const std::size_t next = lineEnd + 1;
            // The first test keeps an empty line from looking at the byte before its start.
            if (lineEnd > begin_ && start[lineEnd - 1] == '\r') --lineEnd;
            line = std::string_view(start + begin_, lineEnd - begin_);
            begin_ = next;
            ++lineNumber_;
            return true;
        }
        // Refill moves the unread bytes to the front, so their count is where the new ones begin:
        // with 900 to 1000 unread, the search goes on at 100.
        searched = end_ - begin_;
        if (!Refill()) break;
    }
    if (begin_ == end_) return false;
    ++lineNumber_;
    throw EInputRefused(path_ + ": line " + std::to_string(lineNumber_) +
                        ": cut short, it has no line end");
}

void ReadEveryLine(LineReader& reader, const std::function<void(std::string_view)>& take) {
    std::string_view line;
    while (reader.Next(line)) {
        try {
            take(line);
        } catch (const ELineRefused& refusal) {
            // Next has already counted this line, so LineNumber names the refused one.
            throw EInputRefused(reader.Path() + ": line " + std::to_string(reader.LineNumber()) +
                                ": " + refusal.Message());
        }
    }
    if (reader.LineNumber() == 0) throw EInputRefused(reader.Path() + ": line 1: the file is empty");
}
