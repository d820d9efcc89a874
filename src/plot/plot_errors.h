#pragma once

#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <string>

// A file collatz-plot was given that is none of the tool's outputs, or one
// cut short: "FILE: line N: WHY". Exit status 2, like a refused option.
class EInputRefused : public Exception {
public:
    using Exception::Exception;
};

// A file that could not be read, or a picture that could not be written.
// Exit status 1.
class EPlotFileError : public Exception {
public:
    using Exception::Exception;
};

// What is wrong with one line, before anyone knows which file and line it was;
// ReadEveryLine (line_reader.h) turns it into EInputRefused.
class ELineRefused : public Exception {
public:
    using Exception::Exception;
};
