#pragma once

#include "cli/cli_options.h"

#include <cstdio>

// Performs the run the options ask for and returns the exit status: 0 done;
// kExitUsage for a limit refused before any file is touched; kExitFailure
// when the file could not be made whole (the lines written stay, ending on
// a whole line); 128 plus the signal when a stop request ended it after a
// whole line, which main turns into an end by that signal
// (StatusOrEndByStopSignal). Messages go to `messages`, prefixed with the
// program's name; the progress line too, when `showProgress`.
int RunCli(const CliOptions& options, std::FILE* messages, bool showProgress);
