// The yardstick for run_limit: the same step rule, table and line format as a
// plain loop, each line formatted with std::to_chars straight into a 128-byte
// block buffer and handed to write() once per full block, the rest at the end.
// Nothing around it: no stream object, no file-service layer, no I/O checks, no
// run. Usage: bare_loop LIMIT; writes "results.txt" in the current directory.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Entry {
    std::int64_t peak;
    std::int64_t steps;
};

constexpr std::size_t kBlock = 128;
constexpr std::size_t kLongestNumber = 20;
constexpr std::size_t kLongestLine = 3 * kLongestNumber + 4;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_loop LIMIT\n");
        return 2;
    }
    const std::int64_t limit = std::atoll(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    const int fd = open("results.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    auto* table =
        static_cast<Entry*>(std::calloc(static_cast<std::size_t>(limit) + 1, sizeof(Entry)));
    if (fd < 0 || table == nullptr) return 1;
    // A line that runs past the block's end waits behind it for the next block.
    char block[kBlock + kLongestLine];
    std::size_t used = 0;
    long long calls = 0;
    for (std::int64_t i = 1; i <= limit; ++i) {
        std::int64_t x = i, peak = i, steps = 0;
        while (x > 1) {
            ++calls;
            ++steps;
            if (x & 1) {
                x = 3 * x + 1;
                if (x > peak) peak = x;
            } else if ((x /= 2) < i) {
                if (table[x].peak > peak) peak = table[x].peak;
                steps += table[x].steps;
                break;
            }
        }
        table[i] = {peak, steps};
        char* out = block + used;
        out = std::to_chars(out, out + kLongestNumber, i).ptr;
        *out++ = '\t';
        out = std::to_chars(out, out + kLongestNumber, peak).ptr;
        *out++ = '\t';
        out = std::to_chars(out, out + kLongestNumber, steps).ptr;
        *out++ = '\r';
        *out++ = '\n';
        used = static_cast<std::size_t>(out - block);
        if (used >= kBlock) {
            if (write(fd, block, kBlock) < 0) return 1;
            used -= kBlock;
            std::memcpy(block, block + kBlock, used);
        }
    }
    if (used > 0 && write(fd, block, used) < 0) return 1;
    close(fd);
    std::free(table);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("calls: %lld\nseconds: %.3f\n", calls, elapsed.count());
    return 0;
}
