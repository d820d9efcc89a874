#pragma once

#include "compute/decimal_counter.h"
#include "compute/in_out_result.h"
#include "compute/run_progress.h"
#include "compute/text_file.h"
#include "compute/trajectory_info.h"

#include <cstdint>
#include <string>

// Assigns the stream to `fileName` and creates the file; EInOutError when the
// system refuses.
inline void CreateCheckedTextFile(TextFile& file, std::string fileName) {
    file.Assign(std::move(fileName));
    file.Rewrite();
    CheckInOutResult();
}

// Hands over the waiting bytes and closes; EInOutError on a failure.
inline void CloseCheckedTextFile(TextFile& file) {
    file.Close();
    CheckInOutResult();
}

// The window's way for a run's lines, a result taker for RunNumbers: each
// line through the 128-byte stream, one I/O check after the whole line, and
// the number counted as done in `progress` once its line is in.
class TextFileLines {
public:
    TextFileLines(TextFile& file, RunProgress& progress, std::int64_t limit) noexcept
        : file_(file), progress_(progress) {
        progress_.limit = limit;
    }

    bool operator()(std::int64_t number, const TTrajectoryInfo& info) {
        file_.WriteLine(number_, info.Peak, info.Steps);
        CheckInOutResult();
        number_.Increment();
        progress_.done = number;
        return true;
    }

private:
    TextFile& file_;
    RunProgress& progress_;
    DecimalCounter number_{1};
};
