#include "command_line/search_run.h"

#include "command_line/messages.h"
#include "command_line/progress_line.h"
#include "command_line/stop_request.h"

#include <algorithm>
#include <optional>

int RunSearch(SearchCoordinator::Setup setup, const SearchTables& tables, RecordsOutput& output,
              RemoteWorkers* remote, std::FILE* messages, bool showProgress) {
    std::optional<ProgressLine> progress;
    setup.stopSignal = [] { return StopRequestSignal(); };
    setup.stopped = [&progress, messages, limit = setup.limit,
                     first = output.First()](std::uint64_t searchedUpTo) {
        if (progress) progress->Finish();
        Complain(messages, SearchStoppedText(first, searchedUpTo, limit), 0);
        std::fflush(messages);
    };
    SearchCoordinator search(setup, tables, output, remote);
    if (showProgress) {
        // The part this run searches, so that the rate is this run's.
        const std::uint64_t start = std::min(output.Start().searchedUpTo, setup.limit);
        progress.emplace(
            messages, static_cast<std::int64_t>(setup.limit - start),
            [&search, start] { return static_cast<std::int64_t>(search.SearchedUpTo() - start); });
    }
    const int stopSignal = search.Run();
    if (progress) progress->Finish();
    return stopSignal;
}
