#include "cli/line_output.h"

#include "compute/in_out_result.h"

LineOutput::~LineOutput() {
    if (output_ != files::kInvalidHandleValue) files::Close(output_);
}

// A short write is a failure too: the lines it cut are not in the file.
bool LineOutput::Write(const char* lines, std::uint32_t count) {
    if (failure_ != 0) return false;
    std::uint32_t written = 0;
    const bool wrote = files::Write(output_, lines, count, written);
    if (wrote && written == count) {
        bytesWritten_.fetch_add(count, std::memory_order_relaxed);
        return true;
    }
    CutBackAfterFailure(CodeOfFailedWrite(wrote ? files::error::kSuccess : files::LastError()));
    return false;
}

// The write's own code is what the user is told, and the exit status says
// the file is incomplete; should the cut fail as well (the file system gave
// way), the part of a line stays, as nothing more can be done about it.
void LineOutput::CutBackAfterFailure(int code) {
    failure_ = code;
    files::CutBack(output_, bytesWritten_.load(std::memory_order_relaxed));
}

int LineOutput::Close() {
    const bool closed = files::Close(output_);
    const files::ErrorCode closeCode = closed ? files::error::kSuccess : files::LastError();
    output_ = files::kInvalidHandleValue;
    if (failure_ != 0) return failure_;
    return static_cast<int>(closeCode);
}
