#pragma once

#include <string>

// What the command line needs of the console or terminal it runs in; each
// platform folder supplies it.

// From now on Ctrl+C and a termination request make a stop request
// (stop_request.h); a second one ends the program at once. A first one
// breaks off a wait for a named pipe's reader, but not a write blocked on a
// full pipe: that write goes on, and only the second signal ends it.
void InstallStopHandlers();

// From now on a write past a file-size limit fails (files::error::
// kFileTooLarge) and is reported like any other, instead of the limit's
// signal ending the program without a word.
void TreatFileSizeLimitAsWriteFailure();

// Ends the program the way the stop request's signal would have ended it
// had nobody caught it, once the output is whole and the message out: shells,
// make and xargs then stop too, where a plain exit status would let a loop go
// on. On Windows, with the status of a console program stopped by Ctrl+C.
[[noreturn]] void EndByStopSignal(int signalNumber);

// True when the standard error is a terminal or console a person watches.
bool StandardErrorIsTerminal();

// True when the standard error is a terminal or console a person watches and
// `output` (the -o argument, "-" for the standard output) is not that same
// terminal: a progress line drawn there would land among the lines.
bool StandardErrorIsTerminalApartFrom(const std::string& output);
