#pragma once

#include "platform/rtl/exceptions.h"

// A file that a records search will not continue or overwrite (not such a
// search, a damaged one, or one that started elsewhere), or will not take the
// known records of a slice from. The message says which and why.
class ERecordsFileRefused : public Exception {
public:
    using Exception::Exception;
};
