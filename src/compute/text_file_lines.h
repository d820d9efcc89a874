#pragma once

#include "compute/decimal_counter.h"
#include "compute/in_out_result.h"
#include "compute/run_numbers.h"
#include "compute/run_progress.h"
#include "compute/text_file.h"
#include "compute/trajectory_info.h"
#include "compute/trajectory_table.h"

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

// A run whose lines go the window's way: each through the 128-byte stream,
// with one I/O check after the whole line, and counted as done in `progress`
// once it is in. A function rather than an object holding the counter: the
// stream sees the counter, and members beside it would be reloaded after
// every line.
template <class BeforeStep>
void RunNumbersIntoTextFile(std::int64_t limit, TrajectoryTable& table, TextFile& file,
                            BeforeStep&& beforeStep, RunProgress& progress) {
    progress.limit = limit;
    DecimalCounter number(1);
    RunNumbers(limit, table, beforeStep, [&](std::int64_t i, const TTrajectoryInfo& info) {
        file.WriteLine(number, info.Peak, info.Steps);
        CheckInOutResult();
        number.Increment();
        progress.done = i;
        return true;
    });
}
