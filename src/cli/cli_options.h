#pragma once

#include "command_line/exit_status.h"
#include "compute/results_file_name.h"

#include <ostream>
#include <string>
#include <variant>

// What the command line asks for.
struct CliOptions {
    std::string limitText;
    // The first number, when given.
    bool fromGiven = false;
    std::string fromText;
    // "-" for the standard output.
    std::string output = kResultsFileName;
    bool quiet = false;
    // The records search instead of the table (records_run.h).
    bool records = false;
    bool resume = false;
    // With --records: a new search over the one the output holds.
    bool force = false;
    // With --records: the file of the records known below --from.
    bool knownGiven = false;
    std::string knownPath;
    bool kindsGiven = false;
    std::string kindsText;
    // Not given: one per core; 0 (with a device): none.
    bool threadsGiven = false;
    unsigned threads = 0;
    // With --records: the device to search on beside the threads (--device).
    bool deviceGiven = false;
    std::string deviceText;
    // The path of the number limitText names instead of the table (path_run.h).
    bool path = false;
};

inline constexpr char kProgramName[] = "collatz-cli";

// The options, or the exit status when the command line ends the program
// here: after --help or --version (0, on `out`; kExitFailure with a message
// on `errors` when `out` did not take them) or after a mistake (kExitUsage,
// with a short usage on `errors`).
std::variant<CliOptions, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& errors);
