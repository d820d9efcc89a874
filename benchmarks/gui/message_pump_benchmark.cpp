// The message pump's cost when nothing is pending: what a run pays before
// every single step.

#include "platform/vcl/application.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_PumpWithNothingPending(benchmark::State& state) {
    for (auto _ : state) Application->ProcessMessages();
}
BENCHMARK(BM_PumpWithNothingPending);

// The same next to a few instructions of work, as in a run's step loop.
void BM_PumpBesideCheapWork(benchmark::State& state) {
    std::uint64_t x = 27;
    for (auto _ : state) {
        Application->ProcessMessages();
        x = (x & 1) ? 3 * x + 1 : x / 2;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_PumpBesideCheapWork);

void BM_CheapWorkAlone(benchmark::State& state) {
    std::uint64_t x = 27;
    for (auto _ : state) {
        x = (x & 1) ? 3 * x + 1 : x / 2;
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_CheapWorkAlone);

}  // namespace

int main(int argc, char** argv) {
    TApplication application;
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
