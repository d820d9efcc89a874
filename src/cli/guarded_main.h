#pragma once

#include "cli/cli_options.h"

#include <cstdio>

// Tells the user of the exception being handled ("Out of memory." when
// memory ran out, else its own words) and returns kExitFailure. Call it only
// inside a catch block.
int ComplainOfEscapedException(std::FILE* messages) noexcept;

// Runs `body`, which returns the exit status, so that no exception leaves
// main: one that escapes (a thread that cannot start, memory for a buffer)
// is a message on `messages` and kExitFailure. An output the body opened has
// been let go of on the way out, ending on a whole line (LineOutput).
template <class Body>
int ExitStatusOf(std::FILE* messages, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return ComplainOfEscapedException(messages);
    }
}
