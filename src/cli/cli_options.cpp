#include "cli/cli_options.h"

#include "cli/records_options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr char kDescription[] =
    "Writes one line for every number from 1 (or A) to LIMIT: the number, the largest value "
    "its 3x+1 trajectory reaches and the number of steps down to 1, separated by TAB, each line "
    "ended by CR LF.";

constexpr char kExamples[] =
    "LIMIT and A are decimal, or hexadecimal behind $, 0x or x; put -- before a negative LIMIT.\n"
    "\n"
    "Examples:\n"
    "  collatz-cli 1000000                  writes results.txt in the current folder\n"
    "  collatz-cli -o - 100000 | awk -F'\\t' '$3+0 > most { most = $3+0; print }'\n"
    "                                       the numbers that take more steps than all before\n"
    "  collatz-cli -o - 10000000 | gzip > results.txt.gz\n"
    "  collatz-cli --from 1152921504606846976 1152921504606846985 -o -\n"
    "                                       ten numbers from 2^60 on\n"
    "  collatz-cli --records -o records.txt 10000000000\n"
    "                                       the records below 10^10 (--resume continues it)\n"
    "  collatz-cli --records --from 1122000000000 --known published.tsv 1123000000000 -o -\n"
    "                                       a slice, from the records published below it\n"
    "\n"
    "Exit status: 0 done, 1 the file is incomplete (its message says why; it ends on a whole\n"
    "line), 2 a refused limit or option. Ctrl+C or a termination request stops the run after a\n"
    "whole line and then ends the program by that signal (a shell shows 130 or 143).";

void DescribeOptions(CLI::App& app, CliOptions& options) {
    app.add_option("LIMIT", options.limitText,
                   "the largest number to compute, up to 9223372036854775807 (2^63 - 1)")
        ->required();
    app.add_option("--from", options.fromText, "the first number to compute, 1 if not given")
        ->option_text("A")
        ->each([&options](const std::string&) { options.fromGiven = true; });
    app.add_option("-o,--output", options.output,
                   "where the lines go instead of results.txt; - for the standard output")
        ->option_text("FILE");
    app.add_flag("-q,--quiet", options.quiet, "no progress line on a terminal");
    DescribeRecordsOptions(app, options);
    app.set_version_flag("--version", std::string(kProgramName) + " " COLLATZ_VERSION);
    app.footer(kExamples);
}

int ShowUsageAfter(const CLI::Error& error, std::ostream& errors) {
    errors << kProgramName << ": " << error.what() << "\n"
           << "usage: " << kProgramName << " [--output FILE] [--quiet] [--from A] LIMIT\n"
           << "       " << kProgramName
           << " --records [--resume] [--threads N] [--from A --known FILE] [--output FILE] LIMIT\n"
           << "Try '" << kProgramName << " --help' for more.\n";
    return kExitUsage;
}

// Text the reader asked for and did not get (a full disk, a closed output) is
// a failure like a results file that could not be written.
int StatusAfterPrinting(std::ostream& out, std::ostream& errors) {
    out.flush();
    if (out) return 0;
    const int cause = errno;
    errors << kProgramName << ": write error"
           << (cause != 0 ? std::string(": ") + std::strerror(cause) : std::string()) << "\n";
    return kExitFailure;
}

}  // namespace

std::variant<CliOptions, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& errors) {
    CliOptions options;
    CLI::App app(kDescription, kProgramName);
    DescribeOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // --help and --version print to the standard output and succeed.
        errno = 0;  // the cause of a failure on the way, which may come before the flush
        app.exit(done, out, errors);
        return StatusAfterPrinting(out, errors);
    } catch (const CLI::Error& mistake) {
        return ShowUsageAfter(mistake, errors);
    }
    return options;
}
