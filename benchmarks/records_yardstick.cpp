// The yardstick for collatz-cli --records: the plain search a user would
// write, on one thread. Every n is visited and followed until its trajectory
// falls below min(n, 2^26), where a table of the steps and peaks of the
// numbers below 2^26 finishes it; no sieve. Values are 128-bit and checked,
// as the peaks below 2^32 already pass 2^64. Writes the records to the
// standard output in collatz-cli's format and "seconds: S" to the standard
// error. Usage: records_yardstick LIMIT

#include "compute/wide_value.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint64_t kTableEnd = std::uint64_t{1} << 26;

struct Figures {
    WideValue peak;
    std::uint64_t steps;
};

void PrintRecord(const char* kind, std::uint64_t n, const Figures& figures) {
    char peak[kLongestWideDecimal + 1];
    *WriteDecimal(peak, figures.peak) = '\0';
    std::printf("%s\t%llu\t%s\t%llu\r\n", kind, static_cast<unsigned long long>(n), peak,
                static_cast<unsigned long long>(figures.steps));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: records_yardstick LIMIT\n");
        return 2;
    }
    const std::uint64_t limit = std::strtoull(argv[1], nullptr, 10);
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::uint16_t> tableSteps(std::min(limit + 1, kTableEnd));
    std::vector<std::uint64_t> tablePeaks(tableSteps.size());
    std::uint64_t mostSteps = 0;
    WideValue highestPeak = 0;
    for (std::uint64_t n = 1; n <= limit; ++n) {
        const std::uint64_t end = std::min(n, kTableEnd);
        WideValue x = n;
        Figures figures{x, 0};
        while (x >= end && x != 1) {
            x = (x % 2 == 0) ? x / 2 : TriplePlusOne(x);
            figures.peak = std::max(figures.peak, x);
            ++figures.steps;
        }
        if (x < end) {
            const auto small = static_cast<std::uint64_t>(x);
            figures.steps += tableSteps[small];
            figures.peak = std::max(figures.peak, WideValue{tablePeaks[small]});
        }
        if (n < kTableEnd) {
            tableSteps[n] = static_cast<std::uint16_t>(figures.steps);
            tablePeaks[n] = static_cast<std::uint64_t>(figures.peak);
        }
        if (n == 1 || figures.steps > mostSteps) {
            mostSteps = figures.steps;
            PrintRecord("steps", n, figures);
        }
        if (figures.peak > highestPeak) {
            highestPeak = figures.peak;
            PrintRecord("peak", n, figures);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "seconds: %.3f\n", seconds);
    return 0;
}
