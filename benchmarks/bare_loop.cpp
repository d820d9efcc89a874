// The yardstick for run_limit: the same step rule, table and line format,
// handed to write() in the same 128-byte blocks, with nothing around it (no
// stream object, no file-service layer, no I/O checks, no run). Usage:
// bare_loop LIMIT; writes "results.txt" in the current directory.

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

char block[128];
std::size_t used = 0;
int fd = -1;

void Put(const char* bytes, std::size_t length) {
    while (length > 0) {
        const std::size_t taken = length < sizeof block - used ? length : sizeof block - used;
        std::memcpy(block + used, bytes, taken);
        used += taken;
        bytes += taken;
        length -= taken;
        if (used == sizeof block) {
            if (write(fd, block, used) < 0) std::exit(1);
            used = 0;
        }
    }
}

void PutNumber(std::int64_t value) {
    char digits[20];
    Put(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                         digits));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_loop LIMIT\n");
        return 2;
    }
    const std::int64_t limit = std::atoll(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    fd = open("results.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    auto* table =
        static_cast<Entry*>(std::calloc(static_cast<std::size_t>(limit) + 1, sizeof(Entry)));
    if (fd < 0 || table == nullptr) return 1;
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
        PutNumber(i);
        Put("\t", 1);
        PutNumber(peak);
        Put("\t", 1);
        PutNumber(steps);
        Put("\r\n", 2);
    }
    if (used > 0 && write(fd, block, used) < 0) return 1;
    close(fd);
    std::free(table);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("calls: %lld\nseconds: %.3f\n", calls, elapsed.count());
    return 0;
}
