/*
 * The stages of RunComputation that need no template: create the file, check the limit and size
 * the table, then finish or abandon. A flag shared by all guards keeps one run from starting
 * inside another.
 */
#include "windows/run/computation_run.h"

#include "compute/results_file_name.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"

namespace computation_run_detail {

namespace {

// A plain bool without a lock: it tells nested calls on one thread, not runs on two.
bool runInProgress = false;

std::optional<std::int64_t> ReadLimit(RunHost& host) {
    try {
        return StrToInt64(host.LimitText());
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace

void CreateResultsFile(TextFile& file) {
    CreateCheckedTextFile(file, kResultsFileName);
}

// A refusal leaves the busy caption standing; RunComputation still calls FinishRun, which puts the
// idle one back.
std::optional<std::int64_t> BeginRun(RunHost& host, TrajectoryTable& table) {
    host.SetCaption(kBusyCaption);

    const std::optional<std::int64_t> limit = ReadLimit(host);
    if (!limit) {
        host.ShowMessage(kInvalidNumberMessage);
        return std::nullopt;
    }
    if (!SizeTableForLimit(table, *limit)) {
        host.ShowMessage(kTooBigNumberMessage);
        return std::nullopt;
    }
    return limit;
}

void FinishRun(RunHost& host, TextFile& file) {
    CloseCheckedTextFile(file);
    host.SetCaption(kIdleCaption);
}

void AbandonRun(RunHost& host, TextFile& file) {
    file.Release();
    host.SetCaption(kIdleCaption);
}

RunReentryGuard::RunReentryGuard() noexcept : entered_(!runInProgress) {
    runInProgress = true;
}

RunReentryGuard::~RunReentryGuard() {
    // A refused inner guard must leave the outer run marked as in progress.
    if (entered_) runInProgress = false;
}

}  // namespace computation_run_detail
