#include "mpi/records_job.h"

#include "cli/cli_options.h"
#include "mpi/coordinator.h"
#include "mpi/core_binding.h"
#include "mpi/job_block_size.h"
#include "mpi/launcher_terminal.h"
#include "mpi/searching_rank.h"
#include "platform/rtl/error_report_text.h"
#include "records/records_file_refused.h"
#include "records/records_output.h"
#include "records/search_tables.h"

#include <mpi.h>

#include <cstdio>
#include <optional>

namespace {

// The output, or the exit status that ends the job before any search.
std::optional<RecordsOutput> OpenOutput(const MpiOptions& options, int& status) {
    try {
        return RecordsOutput::Open(options.output, options.resume);
    } catch (const ERecordsFileRefused& refused) {
        std::fprintf(stderr, "%s: %s\n", kMpiProgramName, refused.what());
        status = kExitUsage;
    } catch (const Exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kMpiProgramName, ErrorReportText(failure.Message()).c_str());
        status = kExitFailure;
    }
    return std::nullopt;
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

int TellEveryRank(int status) {
    MPI_Bcast(&status, 1, MPI_INT, kCoordinatorRank, MPI_COMM_WORLD);
    return status;
}

int Coordinate(const MpiSession& session, const MpiOptions& options) {
    int status = 0;
    std::optional<RecordsOutput> output = OpenOutput(options, status);
    if (TellEveryRank(status) != 0) return status;
    const SearchTables tables(options.limit);
    Coordinator::Setup setup;
    setup.ranks = session.Size();
    setup.threads = options.threads;
    setup.limit = options.limit;
    setup.blockSize = JobBlockSize(std::uint64_t{options.threads} * static_cast<unsigned>(session.Size()));
    setup.messages = stderr;
    setup.showProgress = !options.quiet && MessagesReachTerminal();
    return Coordinator(setup, tables, *output).Run();
}

}  // namespace

int RunRecordsJob(const MpiSession& session, const MpiOptions& options) {
    WarnOfFewerCoresThanThreads(session.Rank(), options.threads);
    if (session.Rank() == kCoordinatorRank) return Coordinate(session, options);
    if (const int status = TellEveryRank(0); status != 0) return status;
    const SearchTables tables(options.limit);
    return RunSearchingRank(tables, options.threads);
}
