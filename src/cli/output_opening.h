#pragma once

#include "platform/files/file_services.h"

#include <string>

// Opens where the command line's lines go: "-" is the standard output, as it
// stands (a pipe its owner left non-blocking is waited on like a blocking
// one); any other name is made as the window makes results.txt when it is a
// regular file, and opened as a shell's redirection would when it is a named
// pipe or a device, waiting for a reader to come. A stop request ends that
// wait: kInvalidHandleValue with error::kOperationAborted.
// kInvalidHandleValue on failure, with the reason in files::LastError().
files::Handle OpenOutput(const std::string& output);
