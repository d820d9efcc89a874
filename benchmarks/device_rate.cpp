// The convergence check of a slice on the CPU's threads or on OpenCL
// devices (with threads beside them or none), as collatz-cli --records
// --kinds KINDS --from FIRST --known PUBLISHED_TSV [--device opencl] runs
// it: prints the search's CPU time (user + system, every thread of the
// process, an OpenCL driver's on the CPU included), its numbers per
// CPU-second (every number of the slice counted) and the checksum.
// benchmarks/compare_device_rates.sh alternates the two.
// usage: device_rate PUBLISHED_TSV KINDS FIRST COUNT GLIDE_BITS cpu|opencl|opencl:N THREADS
#include "published_slice.h"
#include "records/device/device_workers.h"
#include "records/engine/collected_lines.h"
#include "records/engine/search_coordinator.h"
#include "records/files/known_records.h"
#include "records/lines/text_fields.h"
#include "records/opencl/opencl_search.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr,
                     "usage: device_rate PUBLISHED_TSV KINDS FIRST COUNT GLIDE_BITS cpu|opencl|opencl:N THREADS\n");
        return 2;
    }
    const std::optional<PublishedSlice> slice = ReadPublishedSlice("device_rate", argv[2], argv[3], argv[4]);
    if (!slice) return 2;
    const RecordKinds& kinds = slice->kinds;
    const WideValue first = slice->first;
    const WideValue count = slice->count;
    const std::string device = argv[6];
    const auto glideBits = static_cast<unsigned>(std::atoi(argv[5]));
    const auto threads = static_cast<unsigned>(std::atoi(argv[7]));
    // The steps tables at their smallest: the steps are not what is measured.
    const SearchTables tables(16, 16, glideBits);
    const ResumePoint known = KnownBelow(argv[1], *slice);
    std::optional<DeviceWorkers> devices;
    if (device != "cpu") {
        const std::optional<unsigned> index =
            device == "opencl" ? std::nullopt : std::optional(static_cast<unsigned>(std::atoi(argv[6] + 7)));
        devices.emplace(tables, OpenOpenClDevices(index));
    }
    CollectedLines output(known, kinds);
    SearchCoordinator::Setup setup;
    setup.limit = first + count - 1;
    setup.threads = threads;
    SearchCoordinator search(setup, tables, output, devices ? &*devices : nullptr);
    const double before = CpuSeconds();
    search.Run();
    const double cpuSeconds = CpuSeconds() - before;
    std::printf("%s %s threads %u  glides 2^%u  cpu %.2f s  %.3f G/cpu-s  device share %.3f  checksum %016llx\n",
                device.c_str(), KindsText(kinds).c_str(), threads, tables.glides.Bits(), cpuSeconds,
                static_cast<double>(count) / cpuSeconds / 1e9,
                devices ? static_cast<double>(devices->NumbersSearched()) / static_cast<double>(count) : 0.0,
                static_cast<unsigned long long>(search.Checked().sum));
    return 0;
}
