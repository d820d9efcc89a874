/*
 * Starts the program, reads the command line and hands the options to one of three runs. The stop
 * handlers are installed before any of this, and the status becomes the program's end only after
 * the run has returned and its objects are gone.
 */
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/guarded_main.h"
#include "cli/path_run.h"
#include "cli/records_run.h"
#include "command_line/console.h"
#include "command_line/program_name.h"
#include "command_line/stop_ending.h"

#include <cstdio>
#include <iostream>
#include <variant>

namespace {

int RunCommandLine(int argc, const char* const* argv) {
    const std::variant<CliOptions, int> parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const CliOptions& options = std::get<CliOptions>(parsed);
    const bool showProgress = !options.quiet && StandardErrorIsTerminalApartFrom(options.output);
    if (options.records) return RunRecords(options, stderr, showProgress);
    // The path's summary comes after its output is closed, so sharing a terminal with the lines
    // does no harm.
    if (options.path) return RunPath(options, stderr, !options.quiet && StandardErrorIsTerminal());
    return RunCli(options, stderr, showProgress);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramName(kProgramName);
    InstallStopHandlers();
    TreatFileSizeLimitAsWriteFailure();
    const int status = ExitStatusOf(stderr, [&] { return RunCommandLine(argc, argv); });
    return StatusOrEndByStopSignal(status);
}
