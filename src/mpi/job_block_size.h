#pragma once

#include <cstdint>

// The size of the blocks the coordinator hands out, for a job whose ranks
// search on `searchThreads` threads in all.
//
// Up to 1,024 threads it is collatz-cli's own block, a fraction of a second
// on a core (about 0.2 s at 2^32 and 0.4 s at 2^60 here), so a stop, a lost
// rank and the last blocks of a search cost little. Every block is a round
// trip to the coordinator (a request, an assignment, the candidates back,
// a few hundred bytes) and a merge there, which takes it a few microseconds:
// measured here (benchmarks/mpi/coordinator_throughput) at 50,000 to 200,000
// blocks a second. 1,024 threads on such blocks ask for a few thousand a
// second; past that the block doubles with every doubling of the threads,
// so that the coordinator is never near its limit (10,000 cores take blocks
// of 2^29, some 7 s each at 2^60, about 1,500 a second).
std::uint64_t JobBlockSize(std::uint64_t searchThreads);
