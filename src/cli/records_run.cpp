#include "cli/records_run.h"

#include "cli/cli_messages.h"
#include "cli/progress_line.h"
#include "cli/stop_request.h"
#include "compute/limit_messages.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"
#include "records/parallel_search.h"
#include "records/records_file_refused.h"
#include "records/records_output.h"

#include <chrono>
#include <new>
#include <optional>
#include <thread>

namespace {

unsigned ThreadsFor(const CliOptions& options) {
    if (options.threads != 0) return options.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

// Searches after what the output holds up to `limit`, writing each record as
// its block is merged and checkpointing every few seconds and at the end.
void Search(RecordsOutput& output, std::uint64_t limit, unsigned threads, std::FILE* messages,
            bool showProgress) {
    std::FILE* terminal = showProgress ? messages : nullptr;
    const SearchTables tables(limit);
    const ResumePoint start = output.Start();
    RecordMerger merger(start);
    const BlockSequence blocks(start.searchedUpTo + 1, limit);
    ParallelSearch search(tables, threads);
    auto lastCheckpoint = std::chrono::steady_clock::now();
    const auto merged = [&](const std::string& lines, std::uint64_t searchedUpTo) {
        if (!lines.empty()) output.Append(lines);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastCheckpoint >= kCheckpointInterval) {
            output.Checkpoint(searchedUpTo);
            lastCheckpoint = now;
        }
    };
    {
        std::optional<ProgressLine> progress;
        if (terminal != nullptr) {
            progress.emplace(terminal, static_cast<std::int64_t>(limit - start.searchedUpTo),
                             [&search] { return static_cast<std::int64_t>(search.Visited()); });
        }
        search.Run(blocks, merger, merged, [] { return StopRequested(); });
    }
    output.Checkpoint(merger.SearchedUpTo());
    output.Close();
    if (StopRequested()) {
        Complain(messages, SearchStoppedText(merger.SearchedUpTo(), limit), 0);
    }
}

}  // namespace

int RunRecords(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const std::optional<std::int64_t> limit = TryStrToInt64(options.limitText);
    if (!limit || *limit < 1) return Complain(messages, kInvalidNumberMessage, kExitUsage);
    if (options.resume && options.output == "-") {
        return Complain(messages, kResumeNeedsFileMessage, kExitUsage);
    }
    try {
        RecordsOutput output = RecordsOutput::Open(options.output, options.resume);
        if (output.Start().searchedUpTo >= static_cast<std::uint64_t>(*limit)) {
            output.Close();
            return 0;
        }
        Search(output, static_cast<std::uint64_t>(*limit), ThreadsFor(options), messages,
               showProgress);
    } catch (const ERecordsFileRefused& refused) {
        return Complain(messages, refused.Message(), kExitUsage);
    } catch (const EInOutError& failure) {
        return ComplainOfFile(messages, failure.ErrorCode());
    } catch (const Exception& failure) {
        return Complain(messages, ErrorReportText(failure.Message()), kExitFailure);
    } catch (const std::bad_alloc&) {
        return Complain(messages, ErrorReportText(EOutOfMemory().Message()), kExitFailure);
    }
    const int stopSignal = StopRequestSignal();
    return stopSignal == 0 ? 0 : ExitStatusOfSignal(stopSignal);
}
