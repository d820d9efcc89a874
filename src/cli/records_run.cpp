#include "cli/records_run.h"

#include "command_line/console.h"
#include "command_line/device_request.h"
#include "command_line/messages.h"
#include "command_line/search_request.h"
#include "command_line/search_run.h"
#include "command_line/search_statements.h"
#include "command_line/stop_request.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"
#include "records/device/device_workers.h"
#include "records/engine/search_coordinator.h"
#include "records/files/records_file_refused.h"
#include "records/files/records_output.h"
#include "records/opencl/opencl_search.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

namespace {

unsigned ThreadsFor(const CliOptions& options) {
    if (options.threadsGiven) return options.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

// The tables for a search up to `limit`, built on a thread of their own while
// this one watches for a stop request: their build takes up to half a minute
// for a long search, and a stop during it ends the program then rather than
// after it, the output's checkpoint naming nothing more searched.
std::unique_ptr<const SearchTables> TablesUnlessStopped(WideValue limit, const RecordsOutput& output,
                                                        std::FILE* messages) {
    auto building = std::async(std::launch::async, [limit, &output] {
        return std::make_unique<const SearchTables>(limit - output.Start().searchedUpTo, output.Kinds());
    });
    while (building.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (const int signal = StopRequestSignal(); signal != 0) {
            Complain(messages, SearchStoppedText(output.First(), output.Start().searchedUpTo, limit), 0);
            EndByStopSignal(signal);
        }
    }
    return building.get();
}

// The devices --device names, opened before the output and the tables: a
// device that is not there ends the program at once, its file untouched.
std::vector<std::unique_ptr<FollowedGlides>> DevicesAsked(const CliOptions& options) {
    if (!options.deviceGiven) return {};
    return OpenOpenClDevices(std::get<DeviceRequest>(ReadDeviceRequest(options.deviceText)).index);
}

SearchFileUse FileUseOf(const CliOptions& options) {
    if (options.resume) return SearchFileUse::kResume;
    return options.force ? SearchFileUse::kReplace : SearchFileUse::kStartNew;
}

}  // namespace

int RunRecords(const CliOptions& options, std::FILE* messages, bool showProgress) {
    const auto read =
        ReadSearchRequest({options.limitText, options.output, options.resume,
                           options.fromGiven ? std::optional(options.fromText) : std::nullopt,
                           options.knownGiven ? std::optional(options.knownPath) : std::nullopt,
                           options.kindsGiven ? std::optional(options.kindsText) : std::nullopt});
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        return Complain(messages, *refusal, kExitUsage);
    }
    const SearchRequest& request = std::get<SearchRequest>(read);
    try {
        std::vector<std::unique_ptr<FollowedGlides>> devices = DevicesAsked(options);
        const std::unique_ptr<RecordsOutput> output =
            OpenSearchOutput(request, options.output, FileUseOf(options));
        const WideValue searchLimit = request.limit;
        if (SayIfAlreadySearched(*output, options.output, searchLimit, messages)) {
            output->Close();
            return 0;
        }
        const std::unique_ptr<const SearchTables> tables =
            TablesUnlessStopped(searchLimit, *output, messages);
        std::optional<DeviceWorkers> deviceWorkers;
        if (!devices.empty()) deviceWorkers.emplace(*tables, std::move(devices));
        SearchCoordinator::Setup setup;
        setup.limit = searchLimit;
        setup.threads = ThreadsFor(options);
        std::function<std::uint64_t()> deviceNumbers;
        if (deviceWorkers) deviceNumbers = [&deviceWorkers] { return deviceWorkers->NumbersSearched(); };
        const int stopSignal = RunSearch(setup, *tables, *output, deviceWorkers ? &*deviceWorkers : nullptr,
                                         messages, showProgress, deviceNumbers);
        return stopSignal == 0 ? 0 : ExitStatusOfSignal(stopSignal);
    } catch (const ERecordsFileRefused& refused) {
        return Complain(messages, refused.Message(), kExitUsage);
    } catch (const EInOutError& failure) {
        return ComplainOfFile(messages, options.output, failure.ErrorCode());
    } catch (const Exception& failure) {
        return Complain(messages, ErrorReportText(failure.Message()), kExitFailure);
    } catch (const std::bad_alloc&) {
        return Complain(messages, ErrorReportText(EOutOfMemory().Message()), kExitFailure);
    }
}
