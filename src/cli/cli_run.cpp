/*
 * Turns the options into one run of results lines and an exit status. The request is read first,
 * and its kind picks either the run over a full table or the range run. Both set up their numbers
 * before WriteOutput opens the output, so a refused limit or a table that finds no memory leaves
 * an existing file as it was. WriteOutput owns the handle and the writer; the run it is given only
 * feeds that writer.
 */
#include "cli/cli_run.h"

#include "cli/line_block_writer.h"
#include "cli/line_output.h"
#include "cli/output_opening.h"
#include "cli/pipelined_run.h"
#include "cli/range_request.h"
#include "cli/range_run.h"
#include "command_line/messages.h"
#include "command_line/progress_line.h"
#include "command_line/stop_request.h"
#include "compute/limit_messages.h"
#include "compute/range_numbers.h"
#include "compute/run_numbers.h"
#include "compute/runaway_guard.h"
#include "platform/files/file_services.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <functional>
#include <new>
#include <optional>

namespace {

// What produces the lines into the writer.
using LineRun = std::function<void(LineBlockWriter&)>;

// Runs into an open output, showing the progress line while it works, and
// closes the output: the code of the first failure, 0 if none. A failure of
// the run itself passes on with the output still open.
int WriteLines(std::int64_t count, const LineRun& run, LineOutput& output, LineBlockWriter& writer,
               std::FILE* terminal) {
    {
        // The inner scope ends the progress line before the output is closed and before a caller
        // writes a message. Its callback reads the writer, which WriteOutput keeps alive longer.
        std::optional<ProgressLine> progress;
        if (terminal != nullptr) {
            progress.emplace(terminal, count, [&writer] { return writer.LinesWritten(); });
        }
        run(writer);
    }
    return output.Close();
}

// The lines of `count` numbers from `first`, as `run` produces them, into the
// output the options name: the exit status.
int WriteOutput(const CliOptions& options, WideValue first, WideValue count, const LineRun& run,
                std::FILE* messages, bool showProgress) {
    const files::Handle handle = OpenOutput(options.output);
    if (handle == files::kInvalidHandleValue) {
        // A stop request can end the wait for a named pipe's reader, which also gives an invalid
        // handle; it is told as a stop after 0 lines, not as a file error.
        if (StopRequested()) return ReportStop(messages, 0, count);
        return ComplainOfFile(messages, options.output, static_cast<int>(files::LastError()));
    }
    // From here the output closes the handle on every way out, exceptions included. It is declared
    // before the writer, which keeps a reference to it.
    LineOutput output(handle);
    LineBlockWriter writer(output, LineBlockWriter::kDefaultBlockSize, first);
    std::FILE* terminal = showProgress ? messages : nullptr;
    try {
        // The progress line of a range past 2^63 numbers never moves anyway.
        const auto progressCount =
            static_cast<std::int64_t>(std::min(count, static_cast<WideValue>(INT64_MAX)));
        // A failed write is looked at before the stop request, so it decides the status when both
        // happened.
        if (const int failure = WriteLines(progressCount, run, output, writer, terminal);
            failure != 0) {
            return ComplainOfFile(messages, options.output, failure);
        }
    } catch (const ERunawayTrajectory& e) {
        output.Close();
        return Complain(messages, e.Message(), kExitFailure);
    }
    if (!StopRequested()) return 0;
    return ReportStop(messages, writer.LinesWritten(), count);
}

int RunWindowsRun(const CliOptions& options, std::int64_t limit, std::FILE* messages,
                  bool showProgress) {
    TrajectoryTable table;
    try {
        if (!SizeTableForLimit(table, limit))
            return Complain(messages, kTooBigNumberMessage, kExitUsage);
    } catch (const EOutOfMemory& e) {
        return Complain(messages, ErrorReportText(e.Message()), kExitFailure);
    }
    return WriteOutput(
        options, 1, limit, [&](LineBlockWriter& writer) { RunPipelined(limit, table, writer); },
        messages, showProgress);
}

int RunRange(const CliOptions& options, RangeRequest range, std::FILE* messages,
             bool showProgress) {
    // Optional, so that the construction can fail inside the try block while the object lives on
    // for the run below.
    std::optional<RangeNumbers> numbers;
    try {
        numbers.emplace(RangeNumbers::TableBoundFor(range.first, range.last));
    } catch (const std::bad_alloc&) {
        return Complain(messages, ErrorReportText(EOutOfMemory().Message()), kExitFailure);
    }
    const ComputeRangeBlock compute = [&numbers](WideValue first, std::int64_t count,
                                                 WideTrajectoryInfo* results) {
        numbers->Compute(first, count, results);
    };
    return WriteOutput(
        options, range.first, range.Count(),
        [&](LineBlockWriter& writer) {
            RunRangePipelined(range.first, range.last, compute, writer);
        },
        messages, showProgress);
}

}  // namespace

int RunCli(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const auto request = ReadRangeRequest(options);
    // The refusal and the range are ruled out first, so the std::get below finds a WindowRun. With
    // --from 5 the range run is taken however small the limit; from 1, only past the window's cap.
    if (const auto* refusal = std::get_if<std::string>(&request))
        return Complain(messages, *refusal, kExitUsage);
    if (const auto* range = std::get_if<RangeRequest>(&request))
        return RunRange(options, *range, messages, showProgress);
    return RunWindowsRun(options, std::get<WindowRun>(request).limit, messages, showProgress);
}
