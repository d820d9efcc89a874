/*
 * Needs a live Application that has been initialized, since its peer shows the box.
 */
#include "platform/vcl/error_report.h"

#include "platform/vcl/application.h"
#include "platform/vcl/peers.h"

void ShowErrorReport(std::string_view message) {
    Application->Peer().ShowErrorReport(Application->Title(), ErrorReportText(message));
}
