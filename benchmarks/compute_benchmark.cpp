// The step rule alone and the results stream alone.

#include "compute/range_numbers.h"
#include "compute/step_rule.h"
#include "compute/text_file.h"
#include "compute/trajectory_table.h"
#include "platform/files/file_backend.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Numbers 1..N in order into a fresh table, as a run computes them, with a
// counting before-step action: the cost per number.
void BM_StepRule(benchmark::State& state) {
    const std::int64_t limit = state.range(0);
    TrajectoryTable table;
    table.Resize(limit + 1);
    long long calls = 0;
    for (auto _ : state) {
        for (std::int64_t i = 1; i <= limit; ++i)
            table[i] = ComputeTrajectory(i, table, [&] { ++calls; });
        benchmark::DoNotOptimize(table[limit]);
    }
    state.SetItemsProcessed(state.iterations() * limit);
    state.counters["steps_per_number"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations() * limit);
}
BENCHMARK(BM_StepRule)->Arg(1 << 16)->Arg(1 << 20)->Arg(1 << 24)->Unit(benchmark::kMillisecond);

// A million numbers past the window's cap, from `first`, with a table of
// the small numbers of 2^k entries: what the table's size buys. The table is
// filled once, outside the timing; its filling is the step rule above.
void BM_RangeNumbers(benchmark::State& state) {
    const std::int64_t first = state.range(0);
    const RangeNumbers numbers(std::int64_t{1} << state.range(1));
    constexpr std::int64_t kCount = 1000000;
    std::vector<WideTrajectoryInfo> results(kCount);
    for (auto _ : state) {
        numbers.Compute(first, kCount, results.data());
        benchmark::DoNotOptimize(results.back());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RangeNumbers)
    ->ArgsProduct({{1000000000, std::int64_t{1} << 60}, {12, 16, 20, 24}})
    ->Unit(benchmark::kMillisecond);

// Accepts every write without doing it, so only the stream itself is timed.
class DiscardingBackend : public files::Backend {
public:
    files::Handle CreateForWriting(const char*) override { return reinterpret_cast<files::Handle>(1); }
    bool Write(files::Handle, const void*, std::uint32_t count, std::uint32_t& written) override {
        written = count;
        return true;
    }
    bool Close(files::Handle) override { return true; }
};

constexpr std::int64_t kFirstLine = 9000000;
constexpr std::int64_t kLinesPerBatch = 1000;

// Lines shaped like those of a run near ten million.
void WriteBatch(TextFile& file) {
    for (std::int64_t i = kFirstLine; i < kFirstLine + kLinesPerBatch; ++i) {
        file.WriteNumber(i);
        file.WriteChar('\t');
        file.WriteNumber(i * 3 + 1);
        file.WriteChar('\t');
        file.WriteNumber(i % 700);
        file.WriteLineEnd();
    }
}

std::int64_t BytesPerBatch() {
    std::int64_t bytes = 0;
    for (std::int64_t i = kFirstLine; i < kFirstLine + kLinesPerBatch; ++i) {
        bytes +=
            static_cast<std::int64_t>(std::to_string(i).size() + std::to_string(i * 3 + 1).size() +
                                      std::to_string(i % 700).size() + 4);
    }
    return bytes;
}

void WriteTypicalLines(TextFile& file, benchmark::State& state) {
    for (auto _ : state) WriteBatch(file);
    state.SetBytesProcessed(state.iterations() * BytesPerBatch());
}

void BM_TextFileStreamOnly(benchmark::State& state) {
    DiscardingBackend discarding;
    const files::ScopedBackend scope(discarding);
    TextFile file;
    file.Assign("results.txt");
    file.Rewrite();
    WriteTypicalLines(file, state);
    file.Close();
}
BENCHMARK(BM_TextFileStreamOnly);

void BM_TextFileToDevNull(benchmark::State& state) {
    TextFile file;
    file.Assign("/dev/null");
    file.Rewrite();
    WriteTypicalLines(file, state);
    file.Close();
}
BENCHMARK(BM_TextFileToDevNull);

}  // namespace

BENCHMARK_MAIN();
