#include "command_line/search_run.h"

#include "command_line/messages.h"
#include "command_line/progress_line.h"
#include "command_line/stop_request.h"
#include "records/known_records.h"
#include "records/records_lines.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

std::int64_t AtMostInt64(WideValue count) {
    return count > static_cast<WideValue>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(count);
}

// "checked A .. B: each number past 1 falls below itself; checksum C", and the
// part the sum covers when it is not the whole.
std::string CheckedText(WideValue first, WideValue searchedUpTo, const WorkChecksum& checked) {
    std::string text = "checked " + DecimalText(first) + " .. " + DecimalText(searchedUpTo) +
                       ": each number past 1 falls below itself; checksum " + HexText(checked.sum);
    if (checked.from) text += " of " + DecimalText(*checked.from) + " .. " + DecimalText(searchedUpTo);
    return text;
}

}  // namespace

RecordsOutput OpenSearchOutput(const SearchRequest& request, const std::string& path, bool resume) {
    std::optional<RecordKinds> kinds = request.kinds;
    if (!kinds && resume && path != "-") kinds = SavedKinds(path);
    return RecordsOutput::Open(path, resume,
                               AskedStart(request.from, request.knownPath, kinds.value_or(RecordKinds{})),
                               kinds);
}

int RunSearch(SearchCoordinator::Setup setup, const SearchTables& tables, RecordsOutput& output,
              RemoteWorkers* remote, std::FILE* messages, bool showProgress) {
    std::optional<ProgressLine> progress;
    const SearchCoordinator* running = nullptr;
    auto sayChecked = [&running, messages, first = output.First()] {
        if (running->SearchedUpTo() >= first)
            Complain(messages, CheckedText(first, running->SearchedUpTo(), running->Checked()), 0);
    };
    setup.stopSignal = [] { return StopRequestSignal(); };
    setup.stopped = [&progress, &sayChecked, messages, limit = setup.limit,
                     first = output.First()](WideValue searchedUpTo) {
        if (progress) progress->Finish();
        Complain(messages, SearchStoppedText(first, searchedUpTo, limit), 0);
        sayChecked();
        std::fflush(messages);
    };
    SearchCoordinator search(setup, tables, output, remote);
    running = &search;
    if (showProgress) {
        // The part this run searches, so that the rate is this run's; a part
        // past 2^63 numbers shows as that many, which no run comes near.
        const WideValue start = std::min(output.Start().searchedUpTo, setup.limit);
        progress.emplace(messages, AtMostInt64(setup.limit - start),
                         [&search, start] { return AtMostInt64(search.SearchedUpTo() - start); });
    }
    const int stopSignal = search.Run();
    if (progress) progress->Finish();
    if (stopSignal == 0) sayChecked();
    return stopSignal;
}
