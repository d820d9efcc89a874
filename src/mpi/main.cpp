#include "cli/cli_options.h"
#include "cli/console.h"
#include "mpi/mpi_options.h"
#include "mpi/mpi_session.h"
#include "mpi/records_job.h"
#include "platform/rtl/exceptions.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <variant>

namespace {

// A failure on any rank ends the whole job: the others would wait for it.
[[noreturn]] void EndJobAfter(int rank, const char* what) {
    if (rank == kCoordinatorRank) {
        std::fprintf(stderr, "%s: %s\n", kMpiProgramName, what);
    } else {
        std::fprintf(stderr, "%s: rank %d: %s\n", kMpiProgramName, rank, what);
    }
    std::fflush(stderr);
    MpiSession::AbortJob(kExitFailure);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<MpiSession> session;
    try {
        session.emplace(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", kMpiProgramName, failure.what());
        return kExitFailure;
    }
    const std::variant<MpiOptions, int> parsed =
        ParseMpiCommandLine(argc, argv, session->Rank() == kCoordinatorRank);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    InstallStopHandlers();
    try {
        return RunRecordsJob(*session, std::get<MpiOptions>(parsed));
    } catch (const std::exception& failure) {
        EndJobAfter(session->Rank(), failure.what());
    }
}
