// The yardstick for collatz-cli: the same step rule, table and line format
// as lean as two threads make them. One thread computes the table and
// publishes how far it has got every 4096 numbers; the other formats each
// published line with std::to_chars and hands 64 KiB blocks to write(). No
// file-service layer, no stop requests, no failure handling.
// Usage: two_thread_floor LIMIT; writes "results.txt" in the current directory.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

struct Entry {
    std::int64_t peak;
    std::int64_t steps;
};

constexpr std::size_t kBlock = 64 * 1024;
constexpr std::size_t kLongestLine = 3 * 20 + 4;
constexpr std::int64_t kPublishEvery = 4096;
constexpr std::int64_t kFinished = std::int64_t{1} << 62;

std::atomic<std::int64_t> published{0};

void Compute(Entry* table, std::int64_t limit) {
    for (std::int64_t i = 1; i <= limit; ++i) {
        std::int64_t x = i, peak = i, steps = 0;
        while (x > 1) {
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
        if (i % kPublishEvery == 0) {
            published.store(i, std::memory_order_release);
            published.notify_one();
        }
    }
    published.store((limit < 0 ? 0 : limit) | kFinished, std::memory_order_release);
    published.notify_one();
}

bool Write(int fd, const Entry* table) {
    static char block[kBlock + kLongestLine];
    std::size_t used = 0;
    std::int64_t next = 1;
    for (;;) {
        const std::int64_t seen = published.load(std::memory_order_acquire);
        for (const std::int64_t upto = seen & ~kFinished; next <= upto; ++next) {
            char* out = block + used;
            out = std::to_chars(out, out + 20, next).ptr;
            *out++ = '\t';
            out = std::to_chars(out, out + 20, table[next].peak).ptr;
            *out++ = '\t';
            out = std::to_chars(out, out + 20, table[next].steps).ptr;
            *out++ = '\r';
            *out++ = '\n';
            used = static_cast<std::size_t>(out - block);
            if (used >= kBlock) {
                if (write(fd, block, kBlock) != static_cast<ssize_t>(kBlock)) return false;
                used -= kBlock;
                std::memcpy(block, block + kBlock, used);
            }
        }
        if (seen & kFinished) break;
        published.wait(seen, std::memory_order_acquire);
    }
    return used == 0 || write(fd, block, used) == static_cast<ssize_t>(used);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: two_thread_floor LIMIT\n");
        return 2;
    }
    const std::int64_t limit = std::atoll(argv[1]);
    const int fd = open("results.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    auto* table =
        static_cast<Entry*>(std::calloc(static_cast<std::size_t>(limit) + 1, sizeof(Entry)));
    if (fd < 0 || table == nullptr) return 1;
    bool written = false;
    std::thread writer([&] { written = Write(fd, table); });
    Compute(table, limit);
    writer.join();
    close(fd);
    std::free(table);
    return written ? 0 : 1;
}
