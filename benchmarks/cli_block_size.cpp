// How the size of collatz-cli's write-outs shows in a whole run: runs the
// pipelined writer at LIMIT with each block size in turn, ROUNDS times,
// alternating the order, into "results.txt" in the current directory, and
// prints each size's median wall time.
// Usage: cli_block_size LIMIT ROUNDS

#include "cli/line_block_writer.h"
#include "cli/pipelined_run.h"
#include "compute/run_numbers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

double RunOnce(std::int64_t limit, std::size_t blockSize) {
    std::remove("results.txt");
    const auto start = std::chrono::steady_clock::now();
    TrajectoryTable table;
    SizeTableForLimit(table, limit);
    LineOutput output(files::CreateForWriting("results.txt"));
    LineBlockWriter writer(output, blockSize);
    RunPipelined(limit, table, writer);
    output.Close();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cli_block_size LIMIT ROUNDS\n");
        return 2;
    }
    const std::int64_t limit = std::atoll(argv[1]);
    const int rounds = std::atoi(argv[2]);
    std::vector<std::size_t> sizes = {4096, 16384, 65536, 262144, 1048576};
    std::map<std::size_t, std::vector<double>> seconds;
    for (int round = 0; round < rounds; ++round) {
        for (const std::size_t size : sizes) seconds[size].push_back(RunOnce(limit, size));
        std::reverse(sizes.begin(), sizes.end());
    }
    for (auto& [size, times] : seconds) {
        std::sort(times.begin(), times.end());
        std::printf("%7zu bytes: median %.3f s\n", size, times[times.size() / 2]);
    }
    return 0;
}
