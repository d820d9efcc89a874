#include "cli/cli_run.h"

#include "cli/line_block_writer.h"
#include "cli/pipelined_run.h"
#include "cli/progress_line.h"
#include "cli/stop_request.h"
#include "compute/in_out_result.h"
#include "compute/run_numbers.h"
#include "platform/files/file_services.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"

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

// Runs into an open output, showing the progress line while it works, and
// closes the output: the code of the first failure, 0 if none.
int WriteLines(std::int64_t limit, TrajectoryTable& table, files::Handle output,
               LineBlockWriter& writer, std::FILE* terminal) {
    {
        std::optional<ProgressLine> progress;
        if (terminal != nullptr) {
            progress.emplace(terminal, limit, [&writer] { return writer.LinesWritten(); });
        }
        RunPipelined(limit, table, writer);
    }
    const bool closed = files::Close(output);
    if (writer.Failure() != 0) return writer.Failure();
    return closed ? 0 : static_cast<int>(files::LastError());
}

}  // namespace

int RunCli(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const std::optional<std::int64_t> limit = TryStrToInt64(options.limitText);
    if (!limit) return Complain(messages, "Enter valid number", kExitUsage);
    TrajectoryTable table;
    try {
        if (!SizeTableForLimit(table, *limit))
            return Complain(messages, "Too big number", kExitUsage);
    } catch (const EOutOfMemory& e) {
        return Complain(messages, ErrorReportText(e.Message()), kExitFailure);
    }
    const files::Handle output = OpenOutput(options.output);
    if (output == files::kInvalidHandleValue) {
        return ComplainOfFile(messages, static_cast<int>(files::LastError()));
    }
    LineBlockWriter writer(output);
    std::FILE* terminal = showProgress ? messages : nullptr;
    if (const int failure = WriteLines(*limit, table, output, writer, terminal); failure != 0) {
        return ComplainOfFile(messages, failure);
    }
    const int stopSignal = StopRequestSignal();
    if (stopSignal == 0) return 0;
    std::fprintf(messages, "%s: stopped after %lld of %lld numbers\n", kProgramName,
                 static_cast<long long>(writer.LinesWritten()), static_cast<long long>(*limit));
    return ExitStatusOfSignal(stopSignal);
}
