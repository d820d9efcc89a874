#pragma once

#include "compute/wide_value.h"
#include "records/values/record_kinds.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// What the command line of collatz-mpi asks for: the records search of
// collatz-cli, with its options.
struct MpiOptions {
    WideValue limit = 0;
    // Given: the first number, past 1 a slice with the records of knownPath below it.
    std::optional<WideValue> from;
    std::optional<std::string> knownPath;
    // Given: the kinds of records searched.
    std::optional<RecordKinds> kinds;
    // "-" for the standard output.
    std::string output = "-";
    bool resume = false;
    // A new search over the one the output holds.
    bool force = false;
    // Search threads in each rank: 1 for a rank per core, more for a rank per machine.
    unsigned threads = 1;
    // The devices each rank searches on beside its threads (--device), as
    // collatz-cli reads them; each rank takes those it sees.
    std::optional<std::string> device;
    bool quiet = false;
    // How long a rank that owes the coordinator an answer may stay silent at
    // the least before the job ends (silence_watch.h).
    std::chrono::seconds rankTimeout{60};
};

inline constexpr char kMpiProgramName[] = "collatz-mpi";

// The options, or the exit status when the command line ends the program
// here: after --help or --version (0) or after a mistake (2). Only the rank
// that `speaks` prints; the others end as quietly with the same status.
std::variant<MpiOptions, int> ParseMpiCommandLine(int argc, const char* const* argv, bool speaks);
