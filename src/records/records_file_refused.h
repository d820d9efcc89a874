#pragma once

#include "platform/rtl/exceptions.h"

// A file that a records search will not continue or overwrite: not such a
// search, or a damaged one. The message says which and why.
class ERecordsFileRefused : public Exception {
public:
    using Exception::Exception;
};
