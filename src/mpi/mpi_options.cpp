#include "mpi/mpi_options.h"

#include "cli/cli_messages.h"
#include "cli/cli_options.h"
#include "compute/limit_messages.h"
#include "platform/rtl/int_conversion.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

namespace {

constexpr char kDescription[] =
    "Searches 1 .. LIMIT for the records of the 3x+1 trajectories as an MPI job, with the "
    "lines, file and resume rule of collatz-cli --records: one line per number that takes more "
    "steps (steps TAB n TAB peak TAB steps) or climbs higher (peak TAB n TAB peak TAB steps) "
    "than every smaller number, CR LF ended. Rank 0 hands the blocks out, merges them in order "
    "and alone writes; every rank searches.";

constexpr char kExamples[] =
    "LIMIT is decimal, or hexadecimal behind $, 0x or x, up to 2^63-1.\n"
    "\n"
    "Examples:\n"
    "  mpirun -n 8 collatz-mpi --records -o records.tsv 1000000000000\n"
    "  mpirun -n 8 collatz-mpi --records --resume -o records.tsv 1000000000000\n"
    "  srun collatz-mpi --records --resume --threads 32 -o records.tsv 0x1000000000000\n"
    "\n"
    "Exit status: 0 done, 1 a failure (its message says why), 2 a refused limit, option or\n"
    "file, 130 or 143 stopped by Ctrl+C or a termination request (mpirun reports its own).";

struct ParsedText {
    bool records = false;
    std::string limitText;
};

void DescribeOptions(CLI::App& app, ParsedText& text, MpiOptions& options) {
    app.add_flag("--records", text.records, "search for the records (the only mode)")->required();
    app.add_option("LIMIT", text.limitText, "the largest number to search, up to 2^63-1")
        ->required();
    app.add_option("-o,--output", options.output,
                   "the file the records go to, - (the default) for the standard output")
        ->option_text("FILE");
    app.add_flag("--resume", options.resume,
                 "continue the search FILE holds, or start one when there is none");
    app.add_option("--threads", options.threads, "search threads in every rank (default 1)")
        ->check(CLI::Range(1u, 1024u))
        ->option_text("N");
    app.add_flag("-q,--quiet", options.quiet, "no progress line");
    app.set_version_flag("--version", std::string(kMpiProgramName) + " " COLLATZ_VERSION);
    app.footer(kExamples);
}

std::optional<std::uint64_t> SearchLimit(const std::string& text) {
    const std::optional<std::int64_t> limit = TryStrToInt64(text);
    if (!limit || *limit < 1) return std::nullopt;
    return static_cast<std::uint64_t>(*limit);
}

// The same words as collatz-cli's for the same mistakes.
int Refuse(const char* mistake, bool speaks) {
    if (speaks) std::cerr << kMpiProgramName << ": " << mistake << "\n";
    return kExitUsage;
}

int ShowUsageAfter(const std::string& mistake, bool speaks) {
    if (speaks) {
        std::cerr << kMpiProgramName << ": " << mistake << "\n"
                  << "usage: " << kMpiProgramName
                  << " --records [--output FILE] [--resume] [--threads N] [--quiet] LIMIT\n"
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
        if (!speaks) return 0;
        return app.exit(done);
    } catch (const CLI::Error& mistake) {
        return ShowUsageAfter(mistake.what(), speaks);
    }
    const std::optional<std::uint64_t> limit = SearchLimit(text.limitText);
    if (!limit) return Refuse(kInvalidNumberMessage, speaks);
    if (options.resume && options.output == "-") {
        return Refuse(kResumeNeedsFileMessage, speaks);
    }
    options.limit = *limit;
    return options;
}
