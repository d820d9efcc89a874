// The convergence check's kernel: numbers per second on one thread (every
// number of the block counted, followed or not) for the peak, the glide and
// both, at several heights and sieve sizes; and what each sieve costs and
// leaves.
//
// The bars are those a search at that height starts from: the peak bar is the
// highest peak published (data/published.tsv) below the block; the glide
// bar the glide of the largest published glide record holder (OEIS A060412)
// below it. Past 12235060455 that holder's glide is a lower bound of the
// true bar, which can only cost the kernel more candidates, never fewer.

#include "records/convergence/convergence_searcher.h"
#include "records/convergence/glide_walk.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

const GlideSieve& SieveOf(unsigned bits) {
    static std::map<unsigned, std::unique_ptr<GlideSieve>> sieves;
    auto& sieve = sieves[bits];
    if (!sieve) sieve = std::make_unique<GlideSieve>(bits);
    return *sieve;
}

BigValue PublishedPeakBelow(const BigValue& first) {
    std::ifstream table(COLLATZ_PUBLISHED_RECORDS);
    std::string line;
    std::getline(table, line);
    BigValue highest = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string kind, n, peak;
        std::getline(fields, kind, '\t');
        std::getline(fields, n, '\t');
        std::getline(fields, peak, '\t');
        if (kind != "peak") continue;
        const BigValue holder = *TryStrToBig(n);
        const BigValue holderPeak = *TryStrToBig(peak);
        if (holder < first && holderPeak > highest) highest = holderPeak;
    }
    return highest;
}

std::uint64_t PublishedGlideBelow(WideValue first) {
    static const std::uint64_t holders[] = {2788008987, 12235060455};
    std::uint64_t longest = 0;
    for (const std::uint64_t n : holders) {
        if (n < first) longest = std::max(longest, FollowGlideExactly(n).glide);
    }
    return longest;
}

// Arguments: the height h (the block starts at 2^h), the kinds (1 peak, 2
// glide, 3 both), the sieve's bits, the block's bits.
void BM_ConvergenceCheck(benchmark::State& state) {
    const auto height = static_cast<unsigned>(state.range(0));
    const RecordKinds kinds{false, (state.range(1) & 1) != 0, (state.range(1) & 2) != 0};
    const GlideSieve& sieve = SieveOf(static_cast<unsigned>(state.range(2)));
    const WideValue blockSize = WideValue{1} << state.range(3);
    const WideValue first = WideValue{1} << height;
    const RunningRecords bars{0, TrajectoryPeak::Of(PublishedPeakBelow(BigValue(first))),
                              PublishedGlideBelow(first)};
    ConvergenceSearcher searcher(sieve);
    std::uint64_t covered = 0;
    std::uint64_t followed = 0;
    std::uint64_t candidates = 0;
    WideValue from = first;
    for (auto _ : state) {
        const ConvergenceFindings block = searcher.Search(from, from + blockSize - 1, bars, kinds);
        benchmark::DoNotOptimize(block.checksum);
        covered += block.covered;
        followed += block.followed;
        candidates += block.candidates.size();
        from += blockSize;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(covered));
    state.counters["followed_share"] = static_cast<double>(followed) / static_cast<double>(covered);
    state.counters["candidates_per_block"] =
        static_cast<double>(candidates) / static_cast<double>(state.iterations());
}

// What a sieve of k bits costs to build and hold, and the share of all
// numbers it leaves to follow (with the 3^2 sieve: 5 of 9 of its followed
// residues' numbers).
void BM_GlideSieveBuild(benchmark::State& state) {
    const auto bits = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        GlideSieve sieve(bits);
        benchmark::DoNotOptimize(sieve.Followed().data());
        const auto modulus = static_cast<double>(sieve.Modulus());
        state.counters["followed_residue_share"] = static_cast<double>(sieve.Followed().size()) / modulus;
        state.counters["followed_share_after_3sq"] =
            static_cast<double>(sieve.Followed().size()) / modulus * 5.0 / 9.0;
        state.counters["longest_determined_glide"] = sieve.LongestDeterminedGlide();
        state.counters["memory_MiB"] = static_cast<double>(sieve.MemoryBytes()) / (1 << 20);
    }
}

// What a table of m-step jumps costs to build and hold (the sieve holds one
// of GlideSieve::kJumpBits).
void BM_GlideJumpTableBuild(benchmark::State& state) {
    const auto bits = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        GlideJumpTable table(bits);
        benchmark::DoNotOptimize(&table[0]);
        state.counters["memory_KiB"] = static_cast<double>(table.MemoryBytes()) / 1024;
    }
}

void ConvergenceArguments(benchmark::internal::Benchmark* b) {
    for (const int bits : {24, 26, 28}) {
        for (const int height : {32, 40, 48, 60}) {
            for (const int kinds : {1, 2, 3}) b->Args({height, kinds, bits, 24});
        }
    }
    // Other sieve sizes, and larger blocks; and 2^56, just below where the
    // followed numbers start to jump.
    b->Args({56, 3, 24, 24});
    for (const int height : {40, 60}) {
        for (const int bits : {16, 20}) b->Args({height, 3, bits, 24});
        b->Args({height, 3, 28, 28});
    }
}

}  // namespace

BENCHMARK(BM_GlideSieveBuild)->DenseRange(16, 32, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GlideJumpTableBuild)->DenseRange(4, 10, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConvergenceCheck)->Apply(ConvergenceArguments)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
