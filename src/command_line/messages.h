#pragma once

#include "compute/wide_value.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

// What the command line tells its user, each message a line of its own
// behind the program's name. Each returns the exit status it goes with, for
// `return Complain(...)`.

// "PROGRAM: TEXT" (program_name.h).
int Complain(std::FILE* messages, std::string_view text, int status);

// A failure of the file services, in the window's words ("I/O error 112."),
// with kExitFailure. A reader that went away (a pipe's reader that stopped
// early, where SIGPIPE is ignored) is no news to anybody and is not told.
int ComplainOfFile(std::FILE* messages, int code);

// "stopped after DONE of TOTAL numbers", with the status of the stop
// request's signal (stop_request.h).
int ReportStop(std::FILE* messages, std::int64_t done, WideValue total);
