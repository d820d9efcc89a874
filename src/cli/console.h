#pragma once

// What the command line needs of the console or terminal it runs in; each
// platform folder supplies it.

// From now on Ctrl+C and a termination request make a stop request
// (stop_request.h); a second one ends the program at once.
void InstallStopHandlers();

// True when the standard error is a terminal or console a person watches.
bool StandardErrorIsTerminal();
