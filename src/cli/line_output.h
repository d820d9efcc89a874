#pragma once

#include "platform/files/file_services.h"

#include <atomic>
#include <cstdint>

// An open output that takes whole lines only, so that it ends on a whole
// line whatever happens: a write-out that fails or is cut short (a full disk,
// a file-size limit, an I/O error) leaves a regular file cut back to the
// lines before it, and nothing more goes out after it. The output is closed
// by Close or, when an exception passes, at the end of this object's life.
class LineOutput {
public:
    explicit LineOutput(files::Handle output) noexcept : output_(output) {}
    ~LineOutput();
    LineOutput(const LineOutput&) = delete;
    LineOutput& operator=(const LineOutput&) = delete;

    // Hands over `count` bytes that end on a whole line; false when this or
    // an earlier write-out failed.
    bool Write(const char* lines, std::uint32_t count);
    // Closes the output; the code of the first failure, 0 if none.
    int Close();

    // The code of the first failed write-out (the system's, or 101 when the
    // file took fewer bytes than asked without saying why); 0 while none failed.
    int Failure() const noexcept { return failure_; }
    // Bytes handed over in whole lines; any thread may ask.
    std::uint64_t BytesWritten() const noexcept {
        return bytesWritten_.load(std::memory_order_relaxed);
    }

private:
    void CutBackAfterFailure(int code);

    files::Handle output_;
    std::atomic<std::uint64_t> bytesWritten_{0};
    int failure_ = 0;
};
