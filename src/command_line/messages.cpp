#include "command_line/messages.h"

#include "command_line/exit_status.h"
#include "command_line/program_name.h"
#include "command_line/stop_request.h"
#include "compute/in_out_result.h"
#include "platform/files/file_services.h"

int Complain(std::FILE* messages, std::string_view text, int status) {
    std::fprintf(messages, "%s: %.*s\n", ProgramName(), static_cast<int>(text.size()), text.data());
    return status;
}

namespace {

std::string WhatHappened(int code) {
    if (code == static_cast<int>(files::error::kSharingViolation))
        return std::string("another ") + ProgramName() + " is writing this file";
    // A file that took fewer bytes without the system saying why is full.
    const int systemCode = code == kStreamDiskFull ? static_cast<int>(files::error::kDiskFull) : code;
    return files::SystemErrorText(static_cast<files::ErrorCode>(systemCode));
}

}  // namespace

std::optional<std::string> FileFailureText(const std::string& path, int code) {
    if (code == static_cast<int>(files::error::kNoData) ||
        code == static_cast<int>(files::error::kBrokenPipe)) {
        return std::nullopt;
    }
    return (path == "-" ? std::string("the standard output") : path) + ": " + WhatHappened(code);
}

int ComplainOfFile(std::FILE* messages, const std::string& path, int code) {
    if (const std::optional<std::string> text = FileFailureText(path, code))
        Complain(messages, *text, kExitFailure);
    return kExitFailure;
}

int ReportStop(std::FILE* messages, std::int64_t done, WideValue total) {
    std::fprintf(messages, "%s: stopped after %lld of %s numbers\n", ProgramName(),
                 static_cast<long long>(done), DecimalText(total).c_str());
    return ExitStatusOfSignal(StopRequestSignal());
}
