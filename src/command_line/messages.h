#pragma once

#include "compute/wide_value.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// What the command line tells its user, each message a line of its own
// behind the program's name. Each returns the exit status it goes with, for
// `return Complain(...)`.

// "PROGRAM: TEXT" (program_name.h).
int Complain(std::FILE* messages, std::string_view text, int status);

// "PATH: WHAT HAPPENED" for a failure of the file services on `path` ("-",
// the standard output, so named), in the system's own words ("r.txt: No
// space left on device") rather than the window's: the command line's users
// know their system's. A second writer refused is "another PROGRAM is writing
// this file". Nothing for a reader that went away (a pipe's reader that
// stopped early, where SIGPIPE is ignored): that is no news to anybody.
std::optional<std::string> FileFailureText(const std::string& path, int code);

// FileFailureText told, with kExitFailure.
int ComplainOfFile(std::FILE* messages, const std::string& path, int code);

// "stopped after DONE of TOTAL numbers", with the status of the stop
// request's signal (stop_request.h).
int ReportStop(std::FILE* messages, std::int64_t done, WideValue total);
