// The per-core rate of the steps records search at the heights a cluster
// works at, for the projection in docs/cluster.md: one thread searches a few
// blocks starting at 2^h for several h, every number of them counted; past
// 2^64 the numbers take 128 bits. Timed by the thread's processor time, which
// the other loads of a shared machine disturb less than the clock on the wall. First the time the tables took to build;
// with SIEVE_BITS and SMALL_BITS, tables of those sizes instead of the largest.
//
//   block_rate_at_height [BLOCK_SIZE [BLOCKS [SIEVE_BITS SMALL_BITS]]]
#include "mpi/block_messages.h"
#include "records/blocks/search_tables.h"
#include "records/engine/block_sequence.h"
#include "records/steps/steps_searcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t blockSize = argc > 1 ? std::strtoull(argv[1], nullptr, 0)
                                             : BlockSequence::kDefaultBlockSize;
    const std::uint64_t blocks = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 4;
    const auto building = std::chrono::steady_clock::now();
    const SearchTables tables = argc > 4 ? SearchTables(static_cast<unsigned>(std::atoi(argv[3])),
                                                        static_cast<unsigned>(std::atoi(argv[4])))
                                         : SearchTables();
    const std::chrono::duration<double> built = std::chrono::steady_clock::now() - building;
    std::printf("tables built in %.2f s: sieve mod 2^%u keeping %llu residues in %.1f MB, %llu small numbers\n",
                built.count(), tables.sieve.Bits(), static_cast<unsigned long long>(tables.sieve.KeptCount()),
                static_cast<double>(tables.sieve.Bytes()) / 1e6,
                static_cast<unsigned long long>(tables.smallNumbers.End()));
    StepsSearcher searcher(tables.Steps());
    std::printf("height  numbers/s/core  computed  seconds/block  bytes back/block (block of %llu)\n",
                static_cast<unsigned long long>(blockSize));
    for (const unsigned height : {32u, 36u, 40u, 44u, 48u, 52u, 56u, 60u, 64u, 66u}) {
        const WideValue first = WideValue{1} << height;
        std::uint64_t computed = 0;
        std::size_t bytesBack = 0;
        const double start = ThreadSeconds();
        for (std::uint64_t i = 0; i < blocks; ++i) {
            const Block block{first + i * blockSize, first + (i + 1) * blockSize - 1};
            const BlockCandidates found = searcher.Search(block);
            computed += found.computed;
            bytesBack += Serialize(found).size();
        }
        const double seconds = ThreadSeconds() - start;
        const double numbers = static_cast<double>(blocks * blockSize);
        std::printf("2^%-4u  %14.3e  %7.2f%%  %13.3f  %16zu\n", height, numbers / seconds,
                    100.0 * static_cast<double>(computed) / numbers, seconds / static_cast<double>(blocks),
                    bytesBack / static_cast<std::size_t>(blocks));
    }
    return 0;
}
