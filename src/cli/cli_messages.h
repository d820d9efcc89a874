#pragma once

#include "compute/wide_value.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

// What the command line tells its user, each message a line of its own
// behind the program's name. Each returns the exit status it goes with, for
// `return Complain(...)`.

// A records search resumes from its own file, and standard output has none;
// collatz-mpi refuses the same request in the same words.
inline constexpr char kResumeNeedsFileMessage[] = "--resume needs the file of the search (-o FILE)";

// "collatz-cli: TEXT".
int Complain(std::FILE* messages, std::string_view text, int status);

// A failure of the file services, in the window's words ("I/O error 112."),
// with kExitFailure. A reader that went away (a pipe's reader that stopped
// early, where SIGPIPE is ignored) is no news to anybody and is not told.
int ComplainOfFile(std::FILE* messages, int code);

// "stopped after DONE of TOTAL numbers", with the status of the stop
// request's signal (stop_request.h).
int ReportStop(std::FILE* messages, std::int64_t done, WideValue total);
