#include "cli/cli_options.h"

#include "cli/records_options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

constexpr char kDescription[] =
    "Writes one line for every number from 1 to LIMIT: the number, the largest value its 3x+1 "
    "trajectory reaches and the number of steps down to 1, separated by TAB, each line ended "
    "by CR LF.";

constexpr char kExamples[] =
    "LIMIT is decimal, or hexadecimal behind $, 0x or x; put -- before a negative one.\n"
    "\n"
    "Examples:\n"
    "  collatz-cli 1000000                  writes results.txt in the current folder\n"
    "  collatz-cli -o - 100000 | awk -F'\\t' '$3+0 > most { most = $3+0; print }'\n"
    "                                       the numbers that take more steps than all before\n"
    "  collatz-cli -o - 10000000 | gzip > results.txt.gz\n"
    "\n"
    "Exit status: 0 done, 1 the file is incomplete (its message says why), 2 a refused limit or\n"
    "option, 130 or 143 stopped by Ctrl+C or a termination request.";

void DescribeOptions(CLI::App& app, CliOptions& options) {
    app.add_option("LIMIT", options.limitText, "the largest number to compute, up to 134217726 (2^63-1 with --records)")
        ->required();
    app.add_option("-o,--output", options.output,
                   "where the lines go instead of results.txt; - for the standard output")
        ->option_text("FILE");
    app.add_flag("-q,--quiet", options.quiet, "no progress line on a terminal");
    DescribeRecordsOptions(app, options);
    app.set_version_flag("--version", std::string(kProgramName) + " " COLLATZ_VERSION);
    app.footer(kExamples);
}

int ShowUsageAfter(const CLI::Error& error) {
    std::cerr << kProgramName << ": " << error.what() << "\n"
              << "usage: " << kProgramName << " [--output FILE] [--quiet] LIMIT\n"
              << "       " << kProgramName << " --records [--resume] [--threads N] [--output FILE] LIMIT\n"
              << "Try '" << kProgramName << " --help' for more.\n";
    return kExitUsage;
}

}  // namespace

std::variant<CliOptions, int> ParseCommandLine(int argc, const char* const* argv) {
    CliOptions options;
    CLI::App app(kDescription, kProgramName);
    DescribeOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // --help and --version print to the standard output and succeed.
        return app.exit(done);
    } catch (const CLI::Error& mistake) {
        return ShowUsageAfter(mistake);
    }
    return options;
}
