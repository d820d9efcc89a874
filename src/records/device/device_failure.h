#pragma once

#include "platform/rtl/exceptions.h"

#include <string>

// A device that failed: not found, its kernel not built, lost or out of
// memory. The message names the device and what failed.
class EDeviceFailure : public Exception {
public:
    using Exception::Exception;
};
