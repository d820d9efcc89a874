#include "command_line/console.h"
#include "command_line/program_name.h"
#include "plot/plot_options.h"
#include "plot/plot_run.h"

#include <QApplication>
#include <QString>

#include <iostream>
#include <unistd.h>
#include <variant>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt's start looks for its files in the session's runtime folder too, and tells
// stderr when a server or a cron job has none; collatz-plot needs none.
void WithoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
    previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    SetProgramName(kPlotProgramName);
    TreatFileSizeLimitAsWriteFailure();
    const std::variant<PlotOptions, int> parsed = ParsePlotCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const PlotOptions& options = std::get<PlotOptions>(parsed);
    // Pictures are drawn off screen: a server or CI has no display, and a
    // desktop needs none. A platform the user names still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    previousHandler = qInstallMessageHandler(WithoutRuntimeFolderNotice);
    QApplication application(qtArgc, argv);
    qInstallMessageHandler(previousHandler);
    return RunPlot(options, stderr, !options.quiet && isatty(STDERR_FILENO));
}
