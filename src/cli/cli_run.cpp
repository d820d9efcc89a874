#include "cli/cli_run.h"

#include "cli/line_block_writer.h"
#include "cli/pipelined_run.h"
#include "cli/progress_line.h"
#include "cli/range_request.h"
#include "cli/range_run.h"
#include "cli/stop_request.h"
#include "compute/in_out_result.h"
#include "compute/range_numbers.h"
#include "compute/run_numbers.h"
#include "platform/files/file_services.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"

#include <functional>
#include <optional>
#include <string_view>

namespace {

int Complain(std::FILE* messages, std::string_view text, int status) {
    std::fprintf(messages, "%s: %.*s\n", kProgramName, static_cast<int>(text.size()), text.data());
    return status;
}

// A reader that went away, as in `collatz-cli -o - 1000000 | head`, ends the
// program quietly, the way it ends any filter of a pipe.
bool ReaderWentAway(int code) {
    return code == static_cast<int>(files::error::kNoData) ||
           code == static_cast<int>(files::error::kBrokenPipe);
}

int ComplainOfFile(std::FILE* messages, int code) {
    if (ReaderWentAway(code)) return kExitFailure;
    return Complain(messages, ErrorReportText(InOutErrorMessage(code)), kExitFailure);
}

files::Handle OpenOutput(const std::string& output) {
    return output == "-" ? files::OpenStandardOutput() : files::CreateForWriting(output.c_str());
}

// What produces the lines into the writer.
using LineRun = std::function<void(LineBlockWriter&)>;

// Runs into an open output, showing the progress line while it works, and
// closes the output: the code of the first failure, 0 if none. A failure of
// the run itself comes out once the output is closed.
int WriteLines(std::int64_t count, const LineRun& run, files::Handle output,
               LineBlockWriter& writer, std::FILE* terminal) {
    try {
        std::optional<ProgressLine> progress;
        if (terminal != nullptr) {
            progress.emplace(terminal, count, [&writer] { return writer.LinesWritten(); });
        }
        run(writer);
    } catch (...) {
        files::Close(output);
        throw;
    }
    const bool closed = files::Close(output);
    if (writer.Failure() != 0) return writer.Failure();
    return closed ? 0 : static_cast<int>(files::LastError());
}

// The lines of `count` numbers from `first`, as `run` produces them, into the
// output the options name: the exit status.
int WriteOutput(const CliOptions& options, std::int64_t first, std::int64_t count,
                const LineRun& run, std::FILE* messages, bool showProgress) {
    const files::Handle output = OpenOutput(options.output);
    if (output == files::kInvalidHandleValue) {
        return ComplainOfFile(messages, static_cast<int>(files::LastError()));
    }
    LineBlockWriter writer(output, LineBlockWriter::kDefaultBlockSize, first);
    std::FILE* terminal = showProgress ? messages : nullptr;
    try {
        if (const int failure = WriteLines(count, run, output, writer, terminal); failure != 0) {
            return ComplainOfFile(messages, failure);
        }
    } catch (const EIntOverflow& e) {
        return Complain(messages, ErrorReportText(e.Message()), kExitFailure);
    }
    const int stopSignal = StopRequestSignal();
    if (stopSignal == 0) return 0;
    std::fprintf(messages, "%s: stopped after %lld of %lld numbers\n", kProgramName,
                 static_cast<long long>(writer.LinesWritten()), static_cast<long long>(count));
    return ExitStatusOfSignal(stopSignal);
}

int RunWindowsRun(const CliOptions& options, std::int64_t limit, std::FILE* messages,
                  bool showProgress) {
    TrajectoryTable table;
    try {
        if (!SizeTableForLimit(table, limit))
            return Complain(messages, "Too big number", kExitUsage);
    } catch (const EOutOfMemory& e) {
        return Complain(messages, ErrorReportText(e.Message()), kExitFailure);
    }
    return WriteOutput(
        options, 1, limit, [&](LineBlockWriter& writer) { RunPipelined(limit, table, writer); },
        messages, showProgress);
}

int RunRange(const CliOptions& options, RangeRequest range, std::FILE* messages,
             bool showProgress) {
    std::optional<RangeNumbers> numbers;
    try {
        numbers.emplace(RangeNumbers::TableBoundFor(range.first, range.last));
    } catch (const EOutOfMemory& e) {
        return Complain(messages, ErrorReportText(e.Message()), kExitFailure);
    }
    const ComputeRangeBlock compute = [&numbers](std::int64_t first, std::int64_t count,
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
    const std::optional<std::int64_t> limit = TryStrToInt64(options.limitText);
    if (!limit) return Complain(messages, "Enter valid number", kExitUsage);
    const auto request = ReadRangeRequest(options, *limit);
    if (const auto* refusal = std::get_if<std::string>(&request))
        return Complain(messages, *refusal, kExitUsage);
    if (const auto* range = std::get_if<RangeRequest>(&request))
        return RunRange(options, *range, messages, showProgress);
    return RunWindowsRun(options, *limit, messages, showProgress);
}
