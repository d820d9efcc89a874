#pragma once

#include <cstdint>

// The size of the blocks the coordinator hands out, for a job whose ranks
// search on `searchThreads` threads in all.
//
// Up to 1,024 threads it is collatz-cli's own block (2^24 numbers, about
// 0.1 s on a core at 2^32 and 0.15 s at 2^60 here), so a stop, a lost rank
// and the last blocks of a search cost little. Every block is a round trip
// to the coordinator (a request, an assignment, the candidates back, a few
// hundred bytes) and a merge there: about a microsecond of its processor
// time over shared memory (benchmarks/mpi/coordinator_throughput), say ten
// over a cluster's network, so one core serves some 100,000 blocks a second.
// 1,024 threads on such blocks ask for about 10,000 a second; past that the
// block doubles with every doubling of the threads, so that the coordinator
// stays far from its limit (10,000 cores take blocks of 2^28, some 2.5 s
// each at 2^60, about 4,000 a second).
std::uint64_t JobBlockSize(std::uint64_t searchThreads);
