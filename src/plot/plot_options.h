#pragma once

#include "command_line/exit_status.h"

#include <ostream>
#include <string>
#include <variant>

// What collatz-plot is asked to draw.
struct PlotOptions {
    // "steps", "records" or "path".
    std::string picture;
    std::string input;
    // A .png or .svg name; empty for a PNG beside the input.
    std::string output;
    // Empty for a title made from what the file holds.
    std::string title;
    bool quiet = false;
};

inline constexpr char kPlotProgramName[] = "collatz-plot";

// The options, or the exit status when the command line ends the program
// here: 0 after --help or --version, kExitUsage after a mistake (with a
// short usage on `errors`).
std::variant<PlotOptions, int> ParsePlotCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& errors);
