#include "command_line/messages.h"

#include "command_line/exit_status.h"
#include "command_line/program_name.h"
#include "command_line/stop_request.h"
#include "compute/in_out_result.h"
#include "platform/files/file_services.h"
#include "platform/rtl/error_report_text.h"

int Complain(std::FILE* messages, std::string_view text, int status) {
    std::fprintf(messages, "%s: %.*s\n", ProgramName(), static_cast<int>(text.size()), text.data());
    return status;
}

int ComplainOfFile(std::FILE* messages, int code) {
    if (code == static_cast<int>(files::error::kNoData) ||
        code == static_cast<int>(files::error::kBrokenPipe)) {
        return kExitFailure;
    }
    return Complain(messages, ErrorReportText(InOutErrorMessage(code)), kExitFailure);
}

int ReportStop(std::FILE* messages, std::int64_t done, WideValue total) {
    std::fprintf(messages, "%s: stopped after %lld of %s numbers\n", ProgramName(),
                 static_cast<long long>(done), DecimalText(total).c_str());
    return ExitStatusOfSignal(StopRequestSignal());
}
