#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/console.h"

#include <cstdio>
#include <variant>

int main(int argc, char** argv) {
    const std::variant<CliOptions, int> parsed = ParseCommandLine(argc, argv);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const CliOptions& options = std::get<CliOptions>(parsed);
    InstallStopHandlers();
    return RunCli(options, stderr, !options.quiet && StandardErrorIsTerminal());
}
