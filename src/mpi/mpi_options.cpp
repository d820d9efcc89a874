/*
 * Turns the command line into MpiOptions, or into an exit status when the program should end.
 * CLI11 handles the form of the options and checks ranges, the output name and the device while it
 * parses. The numbers, the known records and the kinds stay text in ParsedText until the parse is
 * over, then go through ReadSearchRequest together. The `speaks` flag governs the printing, so a
 * silent rank takes the same path through a mistake as the one that reports it.
 */
#include "mpi/mpi_options.h"

#include "command_line/device_request.h"
#include "command_line/exit_status.h"
#include "command_line/output_name.h"
#include "command_line/printed_text.h"
#include "command_line/search_request.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <iostream>
#include <optional>

namespace {

constexpr char kDescription[] =
    "Searches 1 (or A) .. LIMIT for the records of the 3x+1 trajectories as an MPI job, with the "
    "lines, file and resume rule of collatz-cli --records: one line per number that takes more "
    "steps (steps TAB n TAB peak TAB steps) or climbs higher (peak TAB n TAB peak TAB steps) "
    "than every smaller number, CR LF ended. Rank 0 hands the blocks out, merges them in order "
    "and alone writes; every rank searches.";

constexpr char kExamples[] =
    "LIMIT and A are numbers from 1 to 2^128-1, decimal or hexadecimal behind $, 0x or x\n"
    "(0xFFFFFFFFFFFFFFFF is 2^64-1), with any number of digits.\n"
    "\n"
    "Examples:\n"
    "  mpirun -n 8 collatz-mpi --records -o records.tsv 1000000000000\n"
    "  mpirun -n 8 collatz-mpi --records --resume -o records.tsv 1000000000000\n"
    "  mpirun -n 8 collatz-mpi --records --from 0x100000000 --known records.tsv \\\n"
    "      -o slice.tsv 0x200000000          the slice after a search to 2^32, from its file\n"
    "  srun collatz-mpi --records --resume --threads 32 -o records.tsv 0x1000000000000\n"
    "\n"
    "Exit status: 0 done, 1 a failure (its message says why), 2 a refused limit, option or\n"
    "file, 130 or 143 stopped by Ctrl+C or a termination request (mpirun reports its own).";

// Holds option values between the parse and their conversion. An optional left empty means the
// option was not given, which differs from one given with an odd value.
struct ParsedText {
    bool records = false;
    std::string limitText;
    std::optional<std::string> fromText;
    std::optional<std::string> knownPath;
    std::optional<std::string> kindsText;
    // Set by the each() callback of --device, so that a given option is recognised without looking
    // at what deviceText holds.
    bool deviceGiven = false;
    std::string deviceText;
    int rankTimeoutSeconds = 60;
};

// Binds each option to a field of `text` or `options` by reference; nothing is read yet. Both
// objects must therefore stay alive and in place until app.parse has run.
void DescribeOptions(CLI::App& app, ParsedText& text, MpiOptions& options) {
    // CLI11 answers --help and --version before it looks for missing required options, so both
    // work without --records and LIMIT.
    app.add_flag("--records", text.records, "search for the records (the only mode)")->required();
    app.add_option("LIMIT", text.limitText, "the largest number to search, up to 2^128-1")
        ->required();
    // Written straight into options.output, whose default \"-\" stays when the option is absent. A
    // check in CLI11 returns an empty text to accept and any other text to fail the parse with it.
    app.add_option("-o,--output", options.output,
                   "the file the records go to, - (the default) for the standard output")
        ->option_text("FILE")
        ->check(OutputNameRefusal);
    app.add_option("--from", text.fromText,
                   "the first number to search, 1 if not given; past 1 "
                   "a slice, which needs --known")
        ->option_text("A");
    app.add_option("--known", text.knownPath,
                   "every record below A of each kind searched: a records file of a search from 1, "
                   "'published' (the steps and peak records that come with the tool), the "
                   "published list's form (kind TAB n TAB peak TAB steps) or an OEIS b-file of "
                   "A006877 or A006884 (index n); a list that plainly lacks records below A is "
                   "refused")
        ->option_text("FILE");
    app.add_option("--kinds", text.kindsText, kKindsHelp)->option_text("LIST");
    app.add_flag("--resume", options.resume,
                 "continue the search FILE holds, or start one when there is none");
    // The exclusion makes both flags together a parse error, so options.force and options.resume
    // are not both true after a successful parse.
    app.add_flag("--force", options.force,
                 "start a new search over the one FILE holds, which is otherwise refused")
        ->excludes("--resume");
    // Both ends of the range are allowed; 0 threads fails the parse.
    app.add_option("--threads", options.threads, "search threads in every rank (default 1)")
        ->check(CLI::Range(1u, 1024u))
        ->option_text("N");
    // The check calls ReadDeviceRequest only for its refusal and drops the parsed request. The
    // text itself is kept, and each rank reads it again when it opens its devices.
    app.add_option("--device", text.deviceText,
                   "every rank searches on OpenCL devices too, beside its threads: 'opencl' for every "
                   "device it sees, 'opencl:N' for the Nth (under Slurm's --gpus-per-task each rank "
                   "sees its own)")
        ->check([](const std::string& device) {
            const auto read = ReadDeviceRequest(device);
            const auto* refusal = std::get_if<std::string>(&read);
            return refusal != nullptr ? *refusal : std::string();
        })
        ->each([&text](const std::string&) { text.deviceGiven = true; })
        ->option_text("DEVICE");
    app.add_flag("-q,--quiet", options.quiet, "no progress line");
    // Kept as a plain int so that CLI::Range can check it, from one second to a day; it becomes a
    // chrono duration after the parse.
    app.add_option("--rank-timeout", text.rankTimeoutSeconds,
                   "seconds a rank that holds blocks, or was told to end, may stay silent before "
                   "the job ends (default 60; longer when blocks are slow)")
        ->check(CLI::Range(1, 86400))
        ->option_text("SECONDS");
    // COLLATZ_VERSION must be a string literal, since it is joined to the one before it at compile
    // time.
    app.set_version_flag("--version", std::string(kMpiProgramName) + " " COLLATZ_VERSION);
    app.footer(kExamples);
}

// The same words as collatz-cli's for the same mistakes.
int Refuse(const std::string& mistake, bool speaks) {
    if (speaks) std::cerr << kMpiProgramName << ": " << mistake << "\n";
    return kExitUsage;
}

// Serves the mistakes CLI11 finds while parsing and adds the usage lines. Refusals of
// ReadSearchRequest go to Refuse, which prints the mistake alone; both give kExitUsage whether or
// not this rank speaks.
int ShowUsageAfter(const std::string& mistake, bool speaks) {
    if (speaks) {
        std::cerr << kMpiProgramName << ": " << mistake << "\n"
                  << "usage: " << kMpiProgramName
                  << " --records [--output FILE] [--resume | --force] [--threads N] [--device DEVICE] [--quiet]\n"
                  << "         [--from A --known FILE] [--kinds LIST] [--rank-timeout SECONDS] LIMIT\n"
                  << "Try '" << kMpiProgramName << " --help' for more.\n";
    }
    return kExitUsage;
}

}  // namespace

std::variant<MpiOptions, int> ParseMpiCommandLine(int argc, const char* const* argv, bool speaks) {
    MpiOptions options;
    ParsedText text;
    CLI::App app(kDescription, kMpiProgramName);
    DescribeOptions(app, text, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // CLI11 throws CLI::Success for --help and --version. It derives from CLI::Error, so this
        // handler has to stand before the next one, or a request for help would count as a
        // mistake.
        if (!speaks) return 0;
        errno = 0;  // the cause of a failure on the way, which may come before the flush
        app.exit(done);
        // The value app.exit returns is not used; the status is decided here, after the printing.
        return StatusAfterPrinting(std::cout, std::cerr, kMpiProgramName);
    } catch (const CLI::Error& mistake) {
        return ShowUsageAfter(mistake.what(), speaks);
    }
    // Called after the parse because it needs the final values of several options at once,
    // options.output and options.resume among them. It yields either a refusal's text or the
    // converted request.
    const auto read = ReadSearchRequest(
        {text.limitText, options.output, options.resume, text.fromText, text.knownPath, text.kindsText});
    if (const auto* refusal = std::get_if<std::string>(&read)) return Refuse(*refusal, speaks);
    const SearchRequest& request = std::get<SearchRequest>(read);
    options.limit = request.limit;
    options.from = request.from;
    options.knownPath = request.knownPath;
    options.kinds = request.kinds;
    options.rankTimeout = std::chrono::seconds(text.rankTimeoutSeconds);
    // Left empty without --device, which DevicesOfRank takes to mean that the rank searches on its
    // threads alone.
    if (text.deviceGiven) options.device = text.deviceText;
    return options;
}
