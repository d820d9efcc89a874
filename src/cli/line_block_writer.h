#pragma once

#include "cli/line_output.h"
#include "compute/decimal_counter.h"
#include "compute/trajectory_table.h"
#include "compute/wide_trajectory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Formats results lines straight into one large buffer and hands it to the
// output whenever it holds a block or more. Each write-out ends on a whole
// line, so the file always ends on one. After a failed write-out nothing
// more goes out.
class LineBlockWriter {
public:
    // Chosen by measurement (benchmarks/cli_block_size.cpp): past 64 KiB a run
    // gains nothing, and below it the calls start to show.
    static constexpr std::size_t kDefaultBlockSize = 64 * 1024;

    // The first line formatted is that of `firstNumber`.
    explicit LineBlockWriter(LineOutput& output, std::size_t blockSize = kDefaultBlockSize,
                             WideValue firstNumber = 1);

    // Formats the lines from `first` to `last`, whose entries the table holds;
    // `first` is always the number after the last one formatted. Returns the
    // last number formatted: `last`, or earlier when a line filled the block,
    // which has then gone out (or failed to), so the caller can look around.
    std::int64_t Append(const TrajectoryTable& table, std::int64_t first, std::int64_t last);
    // Formats the lines of the `count` numbers after the last one formatted,
    // whose results `results` holds; returns how many it formatted: all of
    // them, or fewer when a line filled the block, as above.
    std::int64_t Append(const WideTrajectoryInfo* results, std::int64_t count);
    // Hands over the lines that wait.
    void Flush();

    // The output's first failure (LineOutput::Failure); 0 while none failed.
    int Failure() const noexcept { return output_.Failure(); }
    // Lines handed over in full; any thread may ask.
    std::int64_t LinesWritten() const noexcept {
        return linesWritten_.load(std::memory_order_relaxed);
    }

private:
    template <class Entry>
    std::int64_t FormatEach(const Entry* entries, std::int64_t count);
    void HandOver();

    LineOutput& output_;
    std::size_t blockSize_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::int64_t linesWaiting_ = 0;
    DecimalCounter number_;
    std::atomic<std::int64_t> linesWritten_{0};
};
