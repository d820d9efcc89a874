#include "mpi/records_job.h"

#include "command_line/device_request.h"
#include "command_line/exit_status.h"
#include "command_line/messages.h"
#include "command_line/search_run.h"
#include "command_line/stop_request.h"
#include "mpi/block_messages.h"
#include "mpi/core_binding.h"
#include "mpi/job_block_size.h"
#include "mpi/launcher_terminal.h"
#include "mpi/remote_ranks.h"
#include "mpi/searching_rank.h"
#include "platform/rtl/error_report_text.h"
#include "records/blocks/search_tables.h"
#include "records/device/device_workers.h"
#include "records/engine/combined_workers.h"
#include "records/engine/search_coordinator.h"
#include "records/files/records_file_refused.h"
#include "records/files/records_output.h"
#include "records/opencl/opencl_search.h"

#include <mpi.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The output, or the exit status that ends the job before any search.
std::unique_ptr<RecordsOutput> OpenOutput(const MpiOptions& options, int& status) {
    try {
        const SearchFileUse use = options.resume  ? SearchFileUse::kResume
                                  : options.force ? SearchFileUse::kReplace
                                                  : SearchFileUse::kStartNew;
        return OpenSearchOutput({options.limit, options.from, options.knownPath, options.kinds},
                                options.output, use);
    } catch (const ERecordsFileRefused& refused) {
        status = Complain(stderr, refused.Message(), kExitUsage);
    } catch (const EInOutError& failure) {
        status = ComplainOfFile(stderr, options.output, failure.ErrorCode());
    } catch (const Exception& failure) {
        status = Complain(stderr, ErrorReportText(failure.Message()), kExitFailure);
    }
    return nullptr;
}

// Said by every rank it applies to, since each may be bound differently.
void WarnOfFewerCoresThanThreads(int rank, unsigned threads) {
    const unsigned cores = CoresAllowed();
    if (cores == 0 || cores >= threads) return;
    std::fprintf(stderr,
                 "%s: rank %d may run on %u core%s only, fewer than its %u search threads; "
                 "start it with mpirun --bind-to none or --map-by node:PE=%u\n",
                 kMpiProgramName, rank, cores, cores == 1 ? "" : "s", threads, threads);
}

// What every rank needs before it builds its tables, known once rank 0 has
// opened the output: whether the job ends here, with what status, and the
// kinds searched, which a resumed file may set.
struct JobStart {
    bool ends = false;
    int status = 0;
    int kinds = 0;
};

JobStart TellEveryRank(JobStart start) {
    int words[3] = {start.ends ? 1 : 0, start.status, start.kinds};
    MPI_Bcast(words, 3, MPI_INT, kCoordinatorRank, MPI_COMM_WORLD);
    return {words[0] != 0, words[1], words[2]};
}

// The numbers the job asks for, which every rank knows, where a resumed
// job's are known to rank 0 alone: its tables' size.
WideValue SpanOf(const MpiOptions& options) {
    return options.limit - options.from.value_or(1) + 1;
}

// The devices --device names, of those this rank sees, with the sieve on them.
std::optional<DeviceWorkers> DevicesOfRank(const MpiOptions& options, const SearchTables& tables) {
    if (!options.device) return std::nullopt;
    const std::optional<unsigned> index = std::get<DeviceRequest>(ReadDeviceRequest(*options.device)).index;
    return std::optional<DeviceWorkers>(std::in_place, tables, OpenOpenClDevices(index));
}

// The records search with the other ranks as its remote workers; the stop's
// signal, 0 when the search is complete.
int Search(const MpiSession& session, const MpiOptions& options, RecordsOutput& output) {
    const SearchTables tables(SpanOf(options), output.Kinds());
    SearchCoordinator::Setup setup;
    setup.limit = options.limit;
    setup.threads = options.threads;
    setup.blockSize =
        JobBlockSize(std::uint64_t{options.threads} * static_cast<unsigned>(session.Size()));
    RemoteRanks ranks(session.Size(), options.threads, options.rankTimeout);
    std::optional<DeviceWorkers> devices = DevicesOfRank(options, tables);
    if (!devices) return RunSearch(setup, tables, output, &ranks, stderr, !options.quiet && MessagesReachTerminal());
    CombinedWorkers workers(ranks, *devices);
    return RunSearch(setup, tables, output, &workers, stderr, !options.quiet && MessagesReachTerminal(),
                     [&devices] { return devices->NumbersSearched(); });
}

int Coordinate(const MpiSession& session, const MpiOptions& options) {
    int status = 0;
    const std::unique_ptr<RecordsOutput> output = OpenOutput(options, status);
    const int kinds = output ? static_cast<int>(KindsWord(output->Kinds())) : 0;
    const bool ends =
        !output || SayIfAlreadySearched(*output, options.output, options.limit, stderr);
    if (TellEveryRank({ends, status, kinds}).ends) {
        if (output) output->Close();
        return status;
    }
    const int stopSignal = Search(session, options, *output);
    return stopSignal == 0 ? 0 : ExitStatusOfSignal(stopSignal);
}

}  // namespace

int RunRecordsJob(const MpiSession& session, const MpiOptions& options) {
    WarnOfFewerCoresThanThreads(session.Rank(), options.threads);
    if (session.Rank() == kCoordinatorRank) return Coordinate(session, options);
    const JobStart start = TellEveryRank({});
    if (start.ends) return start.status;
    const SearchTables tables(SpanOf(options), KindsOfWord(static_cast<std::uint64_t>(start.kinds)));
    std::optional<DeviceWorkers> devices = DevicesOfRank(options, tables);
    return RunSearchingRank(tables, options.threads, devices ? &*devices : nullptr);
}
