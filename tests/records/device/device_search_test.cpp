// The search with an OpenCL device (pocl on a machine without a GPU) as a
// worker of the engine: its record lines and checksum, slice by slice at
// every height the kernel's word pairs meet, against the CPU's threads
// alone, and with the blocks split between the device and the threads; the
// work-items taking their numbers as a CPU's do and as a GPU's.

#include "records/device/device_workers.h"
#include "records/convergence/glide_walk.h"
#include "records/engine/collected_lines.h"
#include "records/engine/search_coordinator.h"
#include "records/opencl/opencl_devices.h"
#include "records/opencl/opencl_glides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr RecordKinds kPeakAndGlide{false, true, true};

// Counts what the device followed, so that a test knows the kernel, not the
// CPU's fallback for low bars, searched its blocks.
class CountedGlides final : public FollowedGlides {
public:
    CountedGlides(std::unique_ptr<FollowedGlides> device, std::atomic<std::uint64_t>& kept)
        : device_(std::move(device)), kept_(kept) {}
    const std::string& Name() const noexcept override { return device_->Name(); }
    void Load(const GlideSieve& sieve) override { device_->Load(sieve); }
    FollowedRunResult Follow(const FollowedRun& run) override {
        kept_ += run.Count();
        return device_->Follow(run);
    }

private:
    std::unique_ptr<FollowedGlides> device_;
    std::atomic<std::uint64_t>& kept_;
};

struct Slice {
    const char* name;
    WideValue first;
    std::uint64_t count;
    // The bars below the slice: any that let the sieve work, as both
    // searches start from the same; these give a few records in each.
    WideValue peakBar;
    std::uint64_t glideBar;
};

void PrintTo(const Slice& slice, std::ostream* out) { *out << slice.name; }

struct Outcome {
    std::string lines;
    WorkChecksum checked;
};

class DeviceSearchTest : public ::testing::TestWithParam<Slice> {
protected:
    static void SetUpTestSuite() { tables_ = new SearchTables(16, 16, 20); }
    static void TearDownTestSuite() { delete tables_; }

    // The slice searched by `threads` CPU threads and, when `device`, the
    // first OpenCL device beside them, its work-items in `order`.
    static Outcome Search(const Slice& slice, unsigned threads, std::optional<WorkItemOrder> device,
                          std::uint64_t* keptOnDevice = nullptr) {
        ResumePoint start;
        start.searchedUpTo = slice.first - 1;
        start.records.peak = TrajectoryPeak(slice.peakBar);
        start.records.glide = slice.glideBar;
        CollectedLines output(start, kPeakAndGlide);
        std::atomic<std::uint64_t> kept{0};
        std::unique_ptr<DeviceWorkers> devices;
        if (device) {
            std::vector<std::unique_ptr<FollowedGlides>> opened;
            const OpenClDevices found = ListOpenClDevices();
            EXPECT_FALSE(found.devices.empty()) << found.whyNone;
            if (found.devices.empty()) return {};
            opened.push_back(std::make_unique<CountedGlides>(
                std::make_unique<OpenClGlides>(found.devices.front(), *device), kept));
            devices = std::make_unique<DeviceWorkers>(*tables_, std::move(opened));
        }
        SearchCoordinator::Setup setup;
        setup.limit = slice.first + slice.count - 1;
        setup.threads = threads;
        setup.blockSize = std::uint64_t{1} << 20;
        SearchCoordinator search(setup, *tables_, output, devices.get());
        EXPECT_EQ(search.Run(), 0);
        if (keptOnDevice != nullptr) *keptOnDevice = kept;
        return {output.Lines(), search.Checked()};
    }

    static SearchTables* tables_;
};
SearchTables* DeviceSearchTest::tables_ = nullptr;

TEST_P(DeviceSearchTest, GivesTheCpusRecordsAndChecksumAloneAndBesideThreads) {
    const Slice& slice = GetParam();
    const Outcome cpu = Search(slice, 2, std::nullopt);
    ASSERT_NE(cpu.lines, "") << "a slice with no record shows too little";
    for (const WorkItemOrder order : {WorkItemOrder::kContiguous, WorkItemOrder::kStrided}) {
        SCOPED_TRACE(order == WorkItemOrder::kContiguous ? "contiguous" : "strided");
        std::uint64_t keptOnDevice = 0;
        const Outcome device = Search(slice, 0, order, &keptOnDevice);
        EXPECT_GT(keptOnDevice, slice.count / 100) << "the kernel searched too little of the slice";
        EXPECT_EQ(device.lines, cpu.lines);
        EXPECT_EQ(device.checked.sum, cpu.checked.sum);
    }
    const Outcome split = Search(slice, 1, WorkItemOrder::kContiguous);
    EXPECT_EQ(split.lines, cpu.lines);
    EXPECT_EQ(split.checked.sum, cpu.checked.sum);
}

constexpr WideValue kTwoTo32 = WideValue{1} << 32;
constexpr WideValue kTwoTo60 = WideValue{1} << 60;
constexpr WideValue kTwoTo64 = WideValue{1} << 64;
constexpr WideValue kTwoTo100 = WideValue{1} << 100;

// The kernel number by number against the plain walk: over a run at 2^60
// and across 2^64 (the end of a's list of followed residues, the start of
// a + 1's, then short stretches of later a's, many within one stride of the
// work-items), the sum of the glides of the numbers not handed back is the
// plain one, and with a glide bar those handed back are exactly those whose
// glide passes it.
TEST_F(DeviceSearchTest, FollowsEachNumberToItsPlainGlide) {
    const OpenClDevices found = ListOpenClDevices();
    ASSERT_FALSE(found.devices.empty()) << found.whyNone;
    const GlideSieve& sieve = tables_->glides;
    const std::vector<FollowedResidue>& followed = sieve.Followed();
    for (const WorkItemOrder order : {WorkItemOrder::kContiguous, WorkItemOrder::kStrided}) {
        OpenClGlides device(found.devices.front(), order);
        device.Load(sieve);
        for (const WideValue a : {WideValue{1} << 40, (WideValue{1} << 44) - 1}) {
            SCOPED_TRACE(DecimalText(a));
            FollowedRun run;
            run.segments = {{a, followed.size() - 3000, followed.size()}, {a + 1, 0, 3000}};
            for (std::uint64_t later = 2; later < 100; ++later)
                run.segments.push_back({a + later, later * 7, later * 7 + 20});
            run.stepLimit = GlideStepLimit((a + 2) << sieve.Bits());
            run.searchGlide = true;
            run.glideBar = 150;
            FollowedRunResult result = device.Follow(run);
            std::uint64_t plainSum = 0;
            std::vector<std::uint64_t> longer;
            std::uint64_t position = 0;
            for (const FollowedSegment& segment : run.segments) {
                for (std::uint64_t index = segment.begin; index < segment.end; ++index, ++position) {
                    const WideValue n = (segment.a << sieve.Bits()) + followed[index].residue;
                    const std::uint64_t glide = FollowGlideExactly(n).glide;
                    if (glide > run.glideBar) {
                        longer.push_back(position);
                    } else {
                        plainSum += glide;
                    }
                }
            }
            std::sort(result.handedBack.begin(), result.handedBack.end());
            EXPECT_EQ(result.checksum, plainSum);
            EXPECT_EQ(result.handedBack, longer);
            EXPECT_FALSE(longer.empty()) << "a bar that no number passes shows too little";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, DeviceSearchTest,
    ::testing::Values(
        Slice{"TwoTo32", kTwoTo32, 1u << 23, kTwoTo32 << 16, 250},
        Slice{"TwoTo60", kTwoTo60, 1u << 23, kTwoTo60 << 16, 400},
        // n crosses a word of the pair within the slice.
        Slice{"AcrossTwoTo64", kTwoTo64 - (1u << 22), 1u << 23, kTwoTo64 << 16, 400},
        Slice{"TwoTo100", kTwoTo100, 1u << 22, kTwoTo100 << 16, 500},
        // Some climb past 2^126, where the kernel hands them back to the CPU.
        Slice{"TwoTo104", kTwoTo100 << 4, 1u << 22, kTwoTo100 << 27, 300}),
    [](const ::testing::TestParamInfo<Slice>& info) { return std::string(info.param.name); });

}  // namespace
