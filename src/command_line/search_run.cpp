#include "command_line/search_run.h"

#include "command_line/messages.h"
#include "command_line/progress_line.h"
#include "command_line/published_records.h"
#include "command_line/search_statements.h"
#include "command_line/stop_request.h"
#include "records/files/known_records.h"
#include "records/files/records_file.h"
#include "records/files/records_file_refused.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

std::int64_t AtMostInt64(WideValue count) {
    return count > static_cast<WideValue>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(count);
}

// A new search over a file that holds one would lose it, and the hours it
// took, to a forgotten --resume.
void RefuseToReplaceASearch(const std::string& path) {
    const std::optional<SavedPoint> saved = SavedSearch(path);
    if (!saved) {
        if (HoldsAnything(path)) {
            throw ERecordsFileRefused(path + " is not empty and has no checkpoint of a search beside it (" +
                                      CheckpointPath(path) + " is missing or damaged): a search's lines "
                                      "whose checkpoint is lost, or another file; --force starts a new "
                                      "search over it; it is left as it is");
        }
        return;
    }
    throw ERecordsFileRefused(
        path + " holds a search of the " + KindsText(saved->kinds) + " records from " +
        DecimalText(saved->start.searchedUpTo + 1) + ", searched up to " +
        DecimalText(saved->searchedUpTo) +
        "; --resume continues it, --force starts a new search over it; it is left as it is");
}

// Where the request asks the search to start: nothing when it names no
// first number (a resume then continues from where its file started, a new
// search starts at 1), a search from 1 when it names 1 without a known list,
// else the slice, its bar from the list the request names.
std::optional<ResumePoint> AskedStart(const SearchRequest& request, const RecordKinds& kinds) {
    if (!request.from) return std::nullopt;
    if (!request.knownPath) return ResumePoint{};
    if (*request.knownPath == kPublishedListName) {
        return SliceStartFromList(std::string(kPublishedListName), PublishedRecordsText(),
                                  *request.from, kinds);
    }
    return SliceStart(*request.knownPath, *request.from, kinds);
}

// "  device 63%": the devices' share of the numbers this run searched; they
// count the blocks they finished, which may run ahead of the merge.
std::string DeviceShareText(std::uint64_t deviceNumbers, WideValue merged) {
    if (merged == 0) return "  device --";
    const double share = std::min(1.0, static_cast<double>(deviceNumbers) / static_cast<double>(merged));
    return "  device " + std::to_string(static_cast<int>(share * 100 + 0.5)) + "%";
}

}  // namespace

std::unique_ptr<RecordsOutput> OpenSearchOutput(const SearchRequest& request, const std::string& path,
                                                SearchFileUse use) {
    if (use == SearchFileUse::kStartNew && path != "-") RefuseToReplaceASearch(path);
    const StartForKinds asked = [&request](const RecordKinds& kinds) {
        return AskedStart(request, kinds);
    };
    return RecordsOutput::Open(path, use == SearchFileUse::kResume, asked, request.kinds);
}

int RunSearch(SearchCoordinator::Setup setup, const SearchTables& tables, RecordsOutput& output,
              RemoteWorkers* remote, std::FILE* messages, bool showProgress,
              std::function<std::uint64_t()> deviceNumbers) {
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
        // The whole search's share, counted from its first number, and this
        // run's rate; a search past 2^63 numbers shows as that many, which no
        // run comes near.
        const WideValue before = output.First() - 1;
        const WideValue start = std::min(output.Start().searchedUpTo, setup.limit);
        std::function<std::string()> deviceShare;
        if (deviceNumbers) {
            deviceShare = [&search, &deviceNumbers, start] {
                return DeviceShareText(deviceNumbers(), search.SearchedUpTo() - start);
            };
        }
        progress.emplace(messages, AtMostInt64(setup.limit - before),
                         [&search, before] { return AtMostInt64(search.SearchedUpTo() - before); },
                         AtMostInt64(start - before), std::move(deviceShare));
    }
    const int stopSignal = search.Run();
    if (progress) progress->Finish();
    if (stopSignal == 0) sayChecked();
    return stopSignal;
}

bool SayIfAlreadySearched(const RecordsOutput& output, const std::string& path, WideValue limit,
                          std::FILE* messages) {
    const WideValue searchedUpTo = output.Start().searchedUpTo;
    if (searchedUpTo < limit) return false;
    Complain(messages, AlreadySearchedText(path, output.First(), searchedUpTo, limit), 0);
    Complain(messages, CheckedText(output.First(), searchedUpTo, output.Start().checked), 0);
    return true;
}
