#pragma once

#include "plot/plot_options.h"

#include <cstdio>

// Reads the file, draws its picture and writes it; the exit status, with
// the message of a failure on `messages`. Needs a QApplication.
int RunPlot(const PlotOptions& options, std::FILE* messages, bool showProgress);
