/*
 * Runs one rank of the job: starts the MPI session, reads the command line, installs the stop
 * handlers and returns the status of the records job. The session comes first because its rank
 * decides who prints what the command line calls for. An exception out of the job ends every rank
 * through AbortJob, while a session that cannot start only ends this process with a failure
 * status.
 */
#include "command_line/console.h"
#include "command_line/exit_status.h"
#include "command_line/messages.h"
#include "command_line/program_name.h"
#include "mpi/mpi_options.h"
#include "mpi/mpi_session.h"
#include "mpi/records_job.h"
#include "platform/rtl/error_report_text.h"
#include "platform/rtl/exceptions.h"

#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <variant>

namespace {

// A failure on any rank ends the whole job: the others would wait for it.
[[noreturn]] void EndJobAfter(int rank, const std::string& text) {
    if (rank == kCoordinatorRank) {
        std::fprintf(stderr, "%s: %s\n", kMpiProgramName, text.c_str());
    } else {
        std::fprintf(stderr, "%s: rank %d: %s\n", kMpiProgramName, rank, text.c_str());
    }
    // Flushed before AbortJob, which does not come back to let a later flush happen.
    std::fflush(stderr);
    MpiSession::AbortJob(kExitFailure);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramName(kMpiProgramName);
    // Declared outside the try block so that it lives until main returns; its destructor then
    // calls MPI_Finalize.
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
    const MpiOptions& options = std::get<MpiOptions>(parsed);
    try {
        return RunRecordsJob(*session, options);
    } catch (const EInOutError& failure) {
        // Rank 0 alone writes, and only to its output.
        const std::optional<std::string> text = FileFailureText(options.output, failure.ErrorCode());
        // Without a text for this error the job ends with no message from here.
        if (!text) MpiSession::AbortJob(kExitFailure);
        EndJobAfter(session->Rank(), *text);
    } catch (const Exception& failure) {
        EndJobAfter(session->Rank(), ErrorReportText(failure.Message()));
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base, which would print what() in place of the
        // out-of-memory text.
        EndJobAfter(session->Rank(), ErrorReportText(EOutOfMemory().Message()));
    } catch (const std::exception& failure) {
        EndJobAfter(session->Rank(), failure.what());
    }
}
