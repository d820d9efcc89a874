#include "cli/cli_run.h"

#include "cli/cli_messages.h"
#include "cli/line_block_writer.h"
#include "cli/line_output.h"
#include "cli/output_opening.h"
#include "cli/pipelined_run.h"
#include "cli/progress_line.h"
#include "cli/stop_request.h"
#include "compute/limit_messages.h"
#include "compute/run_numbers.h"
#include "platform/files/file_services.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"

#include <optional>

namespace {

// Runs into an open output, showing the progress line while it works, and
// closes the output: the code of the first failure, 0 if none.
int WriteLines(std::int64_t limit, TrajectoryTable& table, LineOutput& output,
               LineBlockWriter& writer, std::FILE* terminal) {
    {
        std::optional<ProgressLine> progress;
        if (terminal != nullptr) {
            progress.emplace(terminal, limit, [&writer] { return writer.LinesWritten(); });
        }
        RunPipelined(limit, table, writer);
    }
    return output.Close();
}

}  // namespace

int RunCli(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const std::optional<std::int64_t> limit = TryStrToInt64(options.limitText);
    if (!limit) return Complain(messages, kInvalidNumberMessage, kExitUsage);
    TrajectoryTable table;
    try {
        if (!SizeTableForLimit(table, *limit))
            return Complain(messages, kTooBigNumberMessage, kExitUsage);
    } catch (const EOutOfMemory& e) {
        return Complain(messages, ErrorReportText(e.Message()), kExitFailure);
    }
    const files::Handle handle = OpenOutput(options.output);
    if (handle == files::kInvalidHandleValue) {
        if (StopRequested()) return ReportStop(messages, 0, *limit);
        return ComplainOfFile(messages, static_cast<int>(files::LastError()));
    }
    LineOutput output(handle);
    LineBlockWriter writer(output);
    std::FILE* terminal = showProgress ? messages : nullptr;
    if (const int failure = WriteLines(*limit, table, output, writer, terminal); failure != 0) {
        return ComplainOfFile(messages, failure);
    }
    if (!StopRequested()) return 0;
    return ReportStop(messages, writer.LinesWritten(), *limit);
}
