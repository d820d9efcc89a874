/*
 * Turns entries into numbered lines in one buffer and passes it on once a block is full. Append
 * may stop early, so callers repeat it from where it stopped, and Flush at the end sends the part
 * of a block left over.
 */
#include "cli/line_block_writer.h"

#include "compute/results_line.h"

// A line is begun only below the block's end, so the extra room takes the one line that crosses
// it.
LineBlockWriter::LineBlockWriter(LineOutput& output, std::size_t blockSize, WideValue firstNumber)
    : output_(output),
      blockSize_(blockSize),
      buffer_(blockSize + kWideResultsLineRoom),
      number_(firstNumber) {}

// The one formatting loop both kinds of entries go through, those of the
// `count` numbers after the last one formatted.
template <class Entry>
std::int64_t LineBlockWriter::FormatEach(const Entry* entries, std::int64_t count) {
    char* const start = buffer_.data();
    char* const blockEnd = start + blockSize_;
    char* out = start + used_;
    for (std::int64_t i = 0; i < count; ++i) {
        out = FormatResultsLine(out, number_, entries[i].Peak, entries[i].Steps);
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

std::int64_t LineBlockWriter::Append(const TrajectoryTable& table, std::int64_t first,
                                     std::int64_t last) {
    return first + FormatEach(&table[first], last - first + 1) - 1;
}

std::int64_t LineBlockWriter::Append(const WideTrajectoryInfo* results, std::int64_t count) {
    return FormatEach(results, count);
}

void LineBlockWriter::Flush() {
    if (used_ > 0) HandOver();
}

void LineBlockWriter::HandOver() {
    // Lines count as written only after a full write; the buffer is emptied either way.
    if (output_.Write(buffer_.data(), static_cast<std::uint32_t>(used_))) {
        linesWritten_.fetch_add(linesWaiting_, std::memory_order_relaxed);
    }
    used_ = 0;
    linesWaiting_ = 0;
}
