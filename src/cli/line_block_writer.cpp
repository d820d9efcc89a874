#include "cli/line_block_writer.h"

#include "compute/decimal_form.h"
#include "compute/in_out_result.h"

namespace {

// The room a line may take while it is formatted: every piece may write its
// full width, whatever its length turns out to be; a range's peak may take 128 bits.
constexpr std::size_t kLineRoom =
    DecimalCounter::kWidth + kLongestWideDecimal + kLongestDecimal + 4;

}  // namespace

LineBlockWriter::LineBlockWriter(files::Handle output, std::size_t blockSize,
                                 std::int64_t firstNumber)
    : output_(output),
      blockSize_(blockSize),
      buffer_(blockSize + kLineRoom),
      number_(firstNumber) {}

std::int64_t LineBlockWriter::Append(const TrajectoryTable& table, std::int64_t first,
                                     std::int64_t last) {
    char* const start = buffer_.data();
    char* const blockEnd = start + blockSize_;
    char* out = start + used_;
    for (std::int64_t number = first; number <= last; ++number) {
        const TTrajectoryInfo& info = table[number];
        out = number_.CopyTo(out);
        *out++ = '\t';
        out = WriteDecimal(out, info.Peak);
        *out++ = '\t';
        out = WriteDecimal(out, info.Steps);
        *out++ = '\r';
        *out++ = '\n';
        number_.Increment();
        if (out >= blockEnd) {
            used_ = static_cast<std::size_t>(out - start);
            linesWaiting_ += number - first + 1;
            HandOver();
            return number;
        }
    }
    used_ = static_cast<std::size_t>(out - start);
    linesWaiting_ += last - first + 1;
    return last;
}

std::int64_t LineBlockWriter::Append(const WideTrajectoryInfo* results, std::int64_t count) {
    char* const start = buffer_.data();
    char* const blockEnd = start + blockSize_;
    char* out = start + used_;
    for (std::int64_t i = 0; i < count; ++i) {
        out = number_.CopyTo(out);
        *out++ = '\t';
        out = WriteDecimal(out, results[i].Peak);
        *out++ = '\t';
        out = WriteDecimal(out, results[i].Steps);
        *out++ = '\r';
        *out++ = '\n';
        number_.Increment();
        if (out >= blockEnd) {
            used_ = static_cast<std::size_t>(out - start);
            linesWaiting_ += i + 1;
            HandOver();
            return i + 1;
        }
    }
    used_ = static_cast<std::size_t>(out - start);
    linesWaiting_ += count;
    return count;
}

void LineBlockWriter::Flush() {
    if (used_ > 0) HandOver();
}

// A short write is a failure too: the lines it cut are not in the file. The
// code is the system's where it gave one.
void LineBlockWriter::HandOver() {
    if (failure_ == 0) {
        std::uint32_t written = 0;
        const auto count = static_cast<std::uint32_t>(used_);
        const bool wrote = files::Write(output_, buffer_.data(), count, written);
        if (wrote && written == count) {
            linesWritten_.fetch_add(linesWaiting_, std::memory_order_relaxed);
        } else {
            const int code = wrote ? 0 : static_cast<int>(files::LastError());
            failure_ = code != 0 ? code : kDiskFull;
        }
    }
    used_ = 0;
    linesWaiting_ = 0;
}
