#include "plot/plot_options.h"
#include "plot/plot_run.h"

#include <QApplication>

#include <iostream>
#include <unistd.h>
#include <variant>

int main(int argc, char** argv) {
    const std::variant<PlotOptions, int> parsed = ParsePlotCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const PlotOptions& options = std::get<PlotOptions>(parsed);
    // Pictures are drawn off screen: a server or CI has no display, and a
    // desktop needs none. A platform the user names still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    return RunPlot(options, stderr, !options.quiet && isatty(STDERR_FILENO));
}
