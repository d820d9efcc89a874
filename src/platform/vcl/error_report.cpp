#include "platform/vcl/error_report.h"

#include "platform/vcl/application.h"
#include "platform/vcl/peers.h"

std::string ErrorReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

void ShowErrorReport(std::string_view message) {
    Application->Peer().ShowErrorReport(Application->Title(), ErrorReportText(message));
}
