#pragma once

#include "cli/cli_options.h"

#include <cstdio>

// Performs the records search the options ask for and returns the exit
// status, as RunCli does for the table: 0 done; kExitUsage for a refused
// limit or a file that holds no search to resume (left untouched);
// kExitFailure when the output failed; 128 plus the signal after a stop
// request, once the records found so far are written and, into a file,
// checkpointed for --resume.
int RunRecords(const CliOptions& options, std::FILE* messages, bool showProgress);
