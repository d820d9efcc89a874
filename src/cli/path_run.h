#pragma once

#include "cli/cli_options.h"

#include <cstdio>

// collatz-cli --path N: every value of N's trajectory, one a line, into the
// output the options name (the standard output unless -o names a file);
// with `showSummary`, its steps, peak and glide on `messages` at the end.
// Returns the exit status, as RunCli does.
int RunPath(const CliOptions& options, std::FILE* messages, bool showSummary);
