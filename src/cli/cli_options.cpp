/*
 * Turns the argument vector into a filled CliOptions, or into an exit status when the program has
 * nothing left to do. The options are first registered on a CLI11 app, each bound to a field or a
 * callback, and parsing then writes through those bindings. CLI11 reports both early endings, a
 * request such as --help and a refused argument, by throwing, and the entry point translates each
 * into output and a status. The numbers stay text here, so their range is not judged at this
 * stage.
 */
#include "cli/cli_options.h"

#include "cli/records_options.h"
#include "command_line/output_name.h"
#include "command_line/printed_text.h"
#include "records/opencl/opencl_search.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <string>

namespace {

constexpr char kDescription[] =
    "Writes one line for every number from 1 (or A) to LIMIT: the number, the largest value "
    "its 3x+1 trajectory reaches and the number of steps down to 1, separated by TAB, each line "
    "ended by CR LF. With --records, only the numbers that set a record; with --path, every value "
    "of one number's trajectory.";

constexpr char kExamples[] =
    "LIMIT, A and N are numbers from 1, decimal or hexadecimal behind $, 0x or x (0xFFFFFFFFFFFFFFFF\n"
    "is 2^64 - 1), with any number of digits.\n"
    "\n"
    "Examples:\n"
    "  collatz-cli 1000000                  writes results.txt in the current folder\n"
    "  collatz-cli -o - 100000 | awk -F'\\t' '$3+0 > most { most = $3+0; print }'\n"
    "                                       the numbers that take more steps than all before\n"
    "  collatz-cli -o - 10000000 | gzip > results.txt.gz\n"
    "  collatz-cli --from 1152921504606846976 1152921504606846985 -o -\n"
    "                                       ten numbers from 2^60 on\n"
    "  collatz-cli --from 0x10000000000000000000000000 0x10000000000000000000000009 -o -\n"
    "                                       ten numbers from 2^100 on\n"
    "  collatz-cli --records -o records.txt 10000000000\n"
    "                                       the steps and peak records below 10^10\n"
    "  collatz-cli --records --resume -o records.txt 20000000000\n"
    "                                       the same search, continued to 2 x 10^10\n"
    "  collatz-cli --records --from 13041683433700000000 --known published -o - \\\n"
    "      13041683434000000000             a slice near 2^63.5 from the records published\n"
    "                                       below it: it finds the steps record there\n"
    "  collatz-cli --records --kinds glide -o - 1000000000\n"
    "                                       the glide records below 10^9, and the checksum\n"
    "  collatz-cli --records --kinds peak,glide --device opencl -o records.txt 1000000000000\n"
    "                                       the same on every OpenCL device and every core\n"
    "  collatz-cli --devices                the OpenCL devices --device opencl:N may name\n"
    "  collatz-cli --path 27 | head         the first values of the trajectory of 27\n"
    "  collatz-cli --path 0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF -o path.txt\n"
    "                                       the path of 2^128 - 1, whose values pass 2^128\n"
    "\n"
    "Exit status: 0 done, 1 the file is incomplete (its message says why; it ends on a whole\n"
    "line) or a trajectory went past the runaway bounds, 2 a refused limit or option. Ctrl+C or\n"
    "a termination request stops the run after a whole line and then ends the program by that\n"
    "signal (a shell shows 130 or 143).";

// Registers bindings only; nothing is read until the app parses. The app keeps references to
// `options` and `out`, so both must outlive the parse.
void DescribeOptions(CLI::App& app, CliOptions& options, std::ostream& out) {
    // Kept as text because the accepted size depends on the mode: up to 2^128 - 1 for a run,
    // unbounded for --path. Being required, its absence ends the parse with an error.
    app.add_option("LIMIT", options.limitText,
                   "the largest number to compute, up to 2^128 - 1 "
                   "(340282366920938463463374607431768211455); with --path, N, of any size")
        ->required();
    // The callback records that the option was present, which the text alone could not tell:
    // `--from 1` names the same start as leaving it out.
    app.add_option("--from", options.fromText, "the first number to compute, 1 if not given")
        ->option_text("A")
        ->each([&options](const std::string&) { options.fromGiven = true; });
    // CLI11 takes a non-empty string from the check as the reason for refusal and an empty one as
    // consent.
    app.add_option("-o,--output", options.output,
                   "where the lines go instead of results.txt; - for the standard output")
        ->option_text("FILE")
        ->check(OutputNameRefusal);
    app.add_flag("-q,--quiet", options.quiet,
                 "no progress line on a terminal (with --path, no summary)");
    // Has to come before --path, whose exclusion looks up --records by name and throws if it is
    // not registered yet.
    DescribeRecordsOptions(app, options);
    // CLI11 applies an exclusion in both directions, so `--path --from 3 27` is refused in either
    // order without --from having to mention --path.
    app.add_flag("--path", options.path,
                 "write every value of the trajectory of N (given as LIMIT), from N to 1, one a "
                 "line; to the standard output unless -o names a file; on a terminal, its steps, "
                 "peak and glide on the standard error")
        ->excludes(app.get_option("--from"))
        ->excludes(app.get_option("--records"));
    // The literal " " is joined to COLLATZ_VERSION at compile time, so that macro must expand to a
    // string literal.
    app.set_version_flag("--version", std::string(kProgramName) + " " COLLATZ_VERSION);
    // Like --version, it answers and ends the program, LIMIT or not.
    app.add_flag_callback(
        "--devices", [&out] { out << OpenClDevicesListing(); throw CLI::Success(); },
        "list the OpenCL platforms' devices (--device opencl:N), with their compute units and "
        "memory, and end");
    app.footer(kExamples);
}

// The synopsis is written out by hand, apart from CLI11's generated help, so an option added above
// does not appear here by itself.
int ShowUsageAfter(const CLI::Error& error, std::ostream& errors) {
    errors << kProgramName << ": " << error.what() << "\n"
           << "usage: " << kProgramName << " [--output FILE] [--quiet] [--from A] LIMIT\n"
           << "       " << kProgramName
           << " --records [--resume | --force] [--threads N] [--device DEVICE] [--from A --known FILE] [--kinds LIST] [--output FILE]"
           << " LIMIT\n"
           << "       " << kProgramName << " --path [--output FILE] [--quiet] N\n"
           << "       " << kProgramName << " --devices\n"
           << "Try '" << kProgramName << " --help' for more.\n";
    return kExitUsage;
}

}  // namespace

// A CliOptions result means carry on; an int is the status to end with, its text already written
// to `out` or `errors`.
std::variant<CliOptions, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& errors) {
    CliOptions options;
    CLI::App app(kDescription, kProgramName);
    DescribeOptions(app, options, out);
    try {
        // Success derives from Error in CLI11, so its handler must stand first, or --help would be
        // answered as a mistake. The output default is settled after parsing, when the order of
        // the arguments no longer matters, and by count rather than by value, so a file named
        // explicitly with -o is kept.
        app.parse(argc, argv);
        // A path goes where --records goes unless -o says otherwise.
        if (options.path && app.get_option("--output")->count() == 0) options.output = "-";
    } catch (const CLI::Success& done) {
        // --help and --version print to the standard output and succeed.
        errno = 0;  // the cause of a failure on the way, which may come before the flush
        // Writes the help or version text; for the plain Success thrown by --devices it adds
        // nothing, as the listing is already in `out`.
        app.exit(done, out, errors);
        return StatusAfterPrinting(out, errors, kProgramName);
    } catch (const CLI::Error& mistake) {
        return ShowUsageAfter(mistake, errors);
    }
    return options;
}
