#pragma once

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "command_line/stop_request.h"
#include "compute/results_file_name.h"
#include "compute/run_numbers.h"
#include "compute/text_file_lines.h"
#include "platform/files/file_calls.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What one run of the command line left: its exit status and its messages.
struct CliOutcome {
    int status;
    std::string messages;
};

// Parses `arguments` as the command line would (the program's name put in
// front) and runs what they ask for in this process, without a progress line.
inline CliOutcome RunCliWith(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kProgramName);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages(std::tmpfile(), std::fclose);
    std::ostringstream out;
    std::ostringstream errors;
    const auto parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
    if (const int* status = std::get_if<int>(&parsed)) return {*status, errors.str()};
    const int status = RunCli(std::get<CliOptions>(parsed), messages.get(), false);
    std::string text(static_cast<std::size_t>(std::ftell(messages.get())), '\0');
    std::rewind(messages.get());
    text.resize(std::fread(text.data(), 1, text.size(), messages.get()));
    return {status, text};
}

// The bytes the window's stream writes for `limit`, written to `fileName`
// the window's way.
inline void WriteTheWindowsWay(std::int64_t limit, const std::string& fileName) {
    TrajectoryTable table;
    TextFile file;
    RunProgress progress;
    SizeTableForLimit(table, limit);
    CreateCheckedTextFile(file, fileName);
    RunNumbersIntoTextFile(
        limit, table, file, [] {}, progress);
    CloseCheckedTextFile(file);
}
