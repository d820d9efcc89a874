#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/console.h"
#include "cli/records_run.h"

#include <cstdio>
#include <variant>

int main(int argc, char** argv) {
    const std::variant<CliOptions, int> parsed = ParseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const CliOptions& options = std::get<CliOptions>(parsed);
    InstallStopHandlers();
    const bool showProgress = !options.quiet && StandardErrorIsTerminal();
    if (options.records) return RunRecords(options, stderr, showProgress);
    return RunCli(options, stderr, showProgress);
}
