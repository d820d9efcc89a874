// One run in the current directory the way the window performs it: the same
// table, step rule and 128-byte results stream with its I/O check after every
// line, with a before-step action that only counts. Prints its error if it
// ends by one, the number of before-step calls and the wall time of the run.
// A refused limit prints the window's message and exits with 2.

#include "compute/results_file_name.h"
#include "compute/run_numbers.h"
#include "compute/text_file_lines.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/int_conversion.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

TrajectoryTable Trajectories;
TextFile ResultsFile;

int Refuse(const char* message) {
    std::fprintf(stderr, "run_limit: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_limit LIMIT\n");
        return 2;
    }
    const std::optional<std::int64_t> limit = TryStrToInt64(argv[1]);
    if (!limit) return Refuse("Enter valid number");
    long long calls = 0;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    try {
        if (!SizeTableForLimit(Trajectories, *limit)) return Refuse("Too big number");
        CreateCheckedTextFile(ResultsFile, kResultsFileName);
        RunProgress progress;
        RunNumbersIntoTextFile(
            *limit, Trajectories, ResultsFile, [&calls] { ++calls; }, progress);
        CloseCheckedTextFile(ResultsFile);
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        status = 1;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("calls: %lld\nseconds: %.3f\n", calls, elapsed.count());
    return status;
}
