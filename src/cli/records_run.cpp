#include "cli/records_run.h"

#include "command_line/messages.h"
#include "command_line/progress_line.h"
#include "command_line/search_request.h"
#include "command_line/stop_request.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "records/known_records.h"
#include "records/records_file_refused.h"
#include "records/records_output.h"
#include "records/search_coordinator.h"

#include <new>
#include <optional>
#include <thread>

namespace {

unsigned ThreadsFor(const CliOptions& options) {
    if (options.threads != 0) return options.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

// Searches after what the output holds up to `limit` on this machine's
// threads; the stop's signal, 0 when the search is complete.
int Search(RecordsOutput& output, std::uint64_t limit, unsigned threads, std::FILE* messages,
           bool showProgress) {
    const SearchTables tables(limit);
    std::optional<ProgressLine> progress;
    SearchCoordinator::Setup setup;
    setup.limit = limit;
    setup.threads = threads;
    setup.stopSignal = [] { return StopRequestSignal(); };
    setup.stopped = [messages, limit, &progress,
                     first = output.First()](std::uint64_t searchedUpTo) {
        if (progress) progress->Finish();
        Complain(messages, SearchStoppedText(first, searchedUpTo, limit), 0);
    };
    SearchCoordinator search(setup, tables, output);
    if (showProgress) {
        // The part this run searches, so that the rate is this run's.
        const std::uint64_t start = output.Start().searchedUpTo;
        progress.emplace(messages, static_cast<std::int64_t>(limit - start), [&search, start] {
            return static_cast<std::int64_t>(search.SearchedUpTo() - start);
        });
    }
    const int stopSignal = search.Run();
    if (progress) progress->Finish();
    return stopSignal;
}

}  // namespace

int RunRecords(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const auto read =
        ReadSearchRequest({options.limitText, options.output, options.resume,
                           options.fromGiven ? std::optional(options.fromText) : std::nullopt,
                           options.knownGiven ? std::optional(options.knownPath) : std::nullopt});
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        return Complain(messages, *refusal, kExitUsage);
    }
    const SearchRequest& request = std::get<SearchRequest>(read);
    try {
        RecordsOutput output = RecordsOutput::Open(options.output, options.resume,
                                                   AskedStart(request.from, request.knownPath));
        const std::uint64_t searchLimit = request.limit;
        if (output.Start().searchedUpTo >= searchLimit) {
            output.Close();
            return 0;
        }
        const int stopSignal =
            Search(output, searchLimit, ThreadsFor(options), messages, showProgress);
        return stopSignal == 0 ? 0 : ExitStatusOfSignal(stopSignal);
    } catch (const ERecordsFileRefused& refused) {
        return Complain(messages, refused.Message(), kExitUsage);
    } catch (const EInOutError& failure) {
        return ComplainOfFile(messages, failure.ErrorCode());
    } catch (const Exception& failure) {
        return Complain(messages, ErrorReportText(failure.Message()), kExitFailure);
    } catch (const std::bad_alloc&) {
        return Complain(messages, ErrorReportText(EOutOfMemory().Message()), kExitFailure);
    }
}
