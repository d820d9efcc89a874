#pragma once

#include "command_line/console.h"
#include "command_line/stop_request.h"

// The status main returns; but when a stop request ended the run (`status`
// is that of its signal), the program ends by the signal itself, so that the
// shell loop, make or xargs that started it stops as well.
inline int StatusOrEndByStopSignal(int status) {
    const int stopSignal = StopRequestSignal();
    if (stopSignal != 0 && status == ExitStatusOfSignal(stopSignal)) EndByStopSignal(stopSignal);
    return status;
}
