// What the records search computes: searches 1 .. LIMIT on THREADS threads
// (default: one per core) as collatz-cli --records does and prints the numbers
// visited, the trajectories followed for the steps, their share, the time to
// build the tables and the rate; with SIEVE_BITS and SMALL_BITS, for tables
// of those sizes instead of the program's. Usage: records_sieve_share LIMIT [THREADS [SIEVE_BITS SMALL_BITS]]

#include "records/engine/collected_lines.h"
#include "records/engine/search_coordinator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: records_sieve_share LIMIT [THREADS [SIEVE_BITS SMALL_BITS]]\n");
        return 2;
    }
    const std::uint64_t limit = std::strtoull(argv[1], nullptr, 10);
    const unsigned threads = argc >= 3 ? static_cast<unsigned>(std::atoi(argv[2]))
                                       : std::thread::hardware_concurrency();
    const auto start = std::chrono::steady_clock::now();
    const SearchTables tables =
        argc == 5 ? SearchTables(static_cast<unsigned>(std::atoi(argv[3])), static_cast<unsigned>(std::atoi(argv[4])))
                  : SearchTables(limit);
    const auto built = std::chrono::steady_clock::now();
    CollectedLines output;
    SearchCoordinator::Setup setup;
    setup.limit = limit;
    setup.threads = threads;
    SearchCoordinator search(setup, tables, output);
    search.Run();
    const auto done = std::chrono::steady_clock::now();
    const double tableSeconds = std::chrono::duration<double>(built - start).count();
    const double searchSeconds = std::chrono::duration<double>(done - built).count();
    std::printf("visited %llu  followed %llu  share %.4f\n",
                static_cast<unsigned long long>(search.SearchedUpTo()),
                static_cast<unsigned long long>(search.Followed()),
                static_cast<double>(search.Followed()) / static_cast<double>(search.SearchedUpTo()));
    std::printf("tables %.3f s  search %.3f s  %.1f M numbers/s on %u threads\n", tableSeconds,
                searchSeconds, static_cast<double>(search.SearchedUpTo()) / searchSeconds / 1e6, threads);
    return 0;
}
