#include "cli/output_opening.h"

#include "command_line/stop_request.h"

files::Handle OpenOutput(const std::string& output) {
    if (output == "-") return files::OpenStandardOutput();
    for (;;) {
        const files::Handle handle = files::CreateForStreaming(output.c_str());
        // Another signal than a stop broke off the wait: wait on.
        if (handle != files::kInvalidHandleValue ||
            files::LastError() != files::error::kOperationAborted || StopRequested()) {
            return handle;
        }
    }
}
