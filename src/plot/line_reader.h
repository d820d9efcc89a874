#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a file, plain or gzip-compressed alike (zlib tells them apart by
// their first bytes), read in blocks so that memory stays bounded whatever the
// file's size. Lines end in LF or CR LF; neither end is part of a line.
// zlib rather than Qt: Qt's qUncompress takes a whole zlib buffer in memory and
// reads no gzip file, where gzread streams both kinds through one call.
class LineReader {
public:
    // EPlotFileError when the file cannot be opened.
    explicit LineReader(std::string path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the next call; false at the end of the file.
    // EInputRefused for a last line without its end (a file cut short) and
    // EPlotFileError for a read that failed.
    bool Next(std::string_view& line);

    const std::string& Path() const noexcept { return path_; }
    // The number of the line Next returned last, from 1.
    std::int64_t LineNumber() const noexcept { return lineNumber_; }
    // Bytes of the file itself (compressed, for a gzip file) read so far, and
    // its size: how far a read has got, for a progress line on another thread.
    std::int64_t BytesRead() const noexcept { return bytesRead_.load(std::memory_order_relaxed); }
    std::int64_t FileSize() const noexcept { return fileSize_; }

private:
    bool Refill();

    std::string path_;
    void* file_;  // zlib's gzFile, kept out of this header
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::int64_t lineNumber_ = 0;
    std::int64_t fileSize_ = 0;
    std::atomic<std::int64_t> bytesRead_{0};
};

// Hands every line of the file to `take`; a line it refuses (ELineRefused)
// becomes EInputRefused naming the file and the line. A file without lines
// is refused too: there is nothing to draw.
void ReadEveryLine(LineReader& reader, const std::function<void(std::string_view)>& take);
