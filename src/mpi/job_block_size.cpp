/*
 * Starts from the default block and doubles it for each doubling of the threads begun past 1,024,
 * up to 2^32 numbers.
 */
#include "mpi/job_block_size.h"

#include "records/engine/block_sequence.h"

std::uint64_t JobBlockSize(std::uint64_t searchThreads) {
    constexpr std::uint64_t kThreadsPerDoubling = 1024;
    constexpr std::uint64_t kLargestBlock = std::uint64_t{1} << 32;
    std::uint64_t size = BlockSequence::kDefaultBlockSize;
    // With 10,000 threads the loop runs at 1024, 2048, 4096 and 8192: four doublings, from 2^24 to
    // 2^28.
    for (std::uint64_t threads = kThreadsPerDoubling; threads < searchThreads && size < kLargestBlock;
         threads *= 2) {
        size *= 2;
    }
    return size;
}
