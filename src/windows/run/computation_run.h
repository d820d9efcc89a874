#pragma once

#include "compute/limit_messages.h"
#include "compute/run_numbers.h"
#include "compute/text_file.h"
#include "compute/text_file_lines.h"
#include "compute/trajectory_table.h"
#include "windows/run/run_host.h"

#include <cstdint>
#include <optional>

inline constexpr char kIdleCaption[] = "3x+1";
inline constexpr char kBusyCaption[] = "Calculating...";

namespace computation_run_detail {

void CreateResultsFile(TextFile& file);
// Marks the window busy, reads and checks the limit and sizes the table.
// Nothing means the run was refused with a message and goes straight to finishing.
std::optional<std::int64_t> BeginRun(RunHost& host, TrajectoryTable& table);
void FinishRun(RunHost& host, TextFile& file);
// After an unexpected failure: lets go of the file and marks the window idle.
void AbandonRun(RunHost& host, TextFile& file);

// True for the outermost run only; a run started inside another returns at
// once, since it would recreate the file and resize the table in use.
class RunReentryGuard {
public:
    RunReentryGuard() noexcept;
    ~RunReentryGuard();
    RunReentryGuard(const RunReentryGuard&) = delete;
    RunReentryGuard& operator=(const RunReentryGuard&) = delete;

    bool Entered() const noexcept { return entered_; }

private:
    bool entered_;
};

// Lets the host follow the run's progress for as long as this object lives.
class ProgressReport {
public:
    explicit ProgressReport(RunHost& host) : host_(host) { host_.RunStarted(progress_); }
    ~ProgressReport() { host_.RunEnded(); }
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;

    RunProgress& Progress() noexcept { return progress_; }

private:
    RunHost& host_;
    RunProgress progress_;
};

}  // namespace computation_run_detail

// One run of the Compute button: writes "results.txt" with one line per
// number from 1 to the limit the host's text gives. "Enter valid number" and
// "Too big number" end it in order with an empty file; other failures leave
// as exceptions, with the file let go and the caption idle again.
// `beforeStep` runs once before every step of every trajectory.
template <class BeforeStep>
void RunComputation(RunHost& host, TrajectoryTable& table, TextFile& file,
                    BeforeStep&& beforeStep) {
    using namespace computation_run_detail;
    const RunReentryGuard guard;
    if (!guard.Entered()) return;
    CreateResultsFile(file);
    try {
        ProgressReport report(host);
        if (const std::optional<std::int64_t> limit = BeginRun(host, table)) {
            RunNumbersIntoTextFile(*limit, table, file, beforeStep, report.Progress());
        }
        FinishRun(host, file);
    } catch (...) {
        AbandonRun(host, file);
        throw;
    }
}
