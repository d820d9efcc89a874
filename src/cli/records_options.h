#pragma once

#include "cli/cli_options.h"

#include <CLI/CLI.hpp>

// --records, --known, --resume and --threads, added to the command line's options.
void DescribeRecordsOptions(CLI::App& app, CliOptions& options);
