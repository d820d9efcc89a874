#include "records/opencl/opencl_glides.h"

#include "records/device/device_failure.h"
#include "records/opencl/kernel_source.h"
#include "records/opencl/opencl_error.h"

#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

const OpenClApi& RequiredOpenCl(const OpenClDevice& device) {
    std::string whyNone;
    const OpenClApi* api = CurrentOpenCl(whyNone);
    if (api == nullptr) throw EDeviceFailure(device.Label() + ": " + whyNone);
    return *api;
}

// Enough work-items that every compute unit has a few work-groups to
// balance, and few enough that their sums cost the host nothing.
std::size_t WorkItemsFor(const OpenClDevice& device) {
    return std::size_t{1024} * std::max(1u, device.computeUnits);
}

std::string BuildLog(const OpenClApi& api, cl_program program, cl_device_id device) {
    std::size_t size = 0;
    if (api.GetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) != CL_SUCCESS)
        return "";
    std::string log(size, '\0');
    if (api.GetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, log.data(), nullptr) !=
        CL_SUCCESS)
        return "";
    log.resize(std::min(log.find('\0'), std::size_t{2000}));
    return log;
}

cl_ulong Low(WideValue x) { return static_cast<cl_ulong>(x); }
cl_ulong High(WideValue x) { return static_cast<cl_ulong>(x >> 64); }

// ulong2 of followed_glides.cl: the offset; the residue and its odd steps
// above.
std::vector<cl_ulong2> PackedFollowed(const GlideSieve& sieve) {
    std::vector<cl_ulong2> packed;
    packed.reserve(sieve.Followed().size());
    for (const FollowedResidue& residue : sieve.Followed()) {
        cl_ulong2 entry;
        entry.s[0] = residue.offset;
        entry.s[1] = std::uint64_t{residue.residue} | std::uint64_t{residue.odd} << 32;
        packed.push_back(entry);
    }
    return packed;
}

// ulong4 of followed_glides.cl: a segment's a, its first entry and its
// first position in the run; then one past the last, at the run's end.
std::vector<cl_ulong4> PackedSegments(const FollowedRun& run) {
    std::vector<cl_ulong4> packed;
    packed.reserve(run.segments.size() + 1);
    std::uint64_t position = 0;
    for (const FollowedSegment& segment : run.segments) {
        packed.push_back({{Low(segment.a), High(segment.a), segment.begin, position}});
        position += segment.end - segment.begin;
    }
    packed.push_back({{0, 0, 0, position}});
    return packed;
}

// A figure of the kernel's packed tables, which must fit its bits.
cl_uint Packed(std::uint64_t figure, unsigned bits) {
    if (figure >> bits != 0) throw ERangeError("A glide jump's figure does not fit the device's table");
    return static_cast<cl_uint>(figure);
}

// A jump's four words in followed_glides.cl: multiplier, offset, then the fall multiplier
// (11 bits), the ordinary steps (8) and the fall points (8), then where the
// jump's fall points begin.
std::vector<cl_uint4> PackedJumps(const GlideJumpTable& jumps) {
    std::vector<cl_uint4> packed(std::size_t{1} << jumps.Bits());
    for (std::size_t r = 0; r < packed.size(); ++r) {
        const GlideJump& jump = jumps[r];
        packed[r].s[0] = jump.multiplier;
        packed[r].s[1] = jump.offset;
        packed[r].s[2] = Packed(jump.fallMultiplier, 11) | cl_uint{jump.ordinarySteps} << 11 |
                         cl_uint{jump.fallPoints} << 19;
        packed[r].s[3] = jump.firstFallPoint;
    }
    return packed;
}

// uint of followed_glides.cl: the multiplier (11 bits, at most 2^m), the
// ordinary steps (5, at most 2m) and the offset (16).
std::vector<cl_uint> PackedFallPoints(const GlideJumpTable& jumps) {
    std::vector<cl_uint> packed;
    packed.reserve(jumps.FallPoints().size());
    for (const FallPoint& point : jumps.FallPoints()) {
        packed.push_back(Packed(point.multiplier, 11) | Packed(point.ordinarySteps, 5) << 11 |
                         cl_uint{point.offset} << 16);
    }
    return packed;
}


}  // namespace

OpenClGlides::OpenClGlides(const OpenClDevice& device, WorkItemOrder order)
    : api_(RequiredOpenCl(device)),
      name_(device.Label()),
      workItems_(WorkItemsFor(device)),
      device_(device.id),
      order_(order) {
    cl_int status = CL_SUCCESS;
    context_ = {api_.CreateContext(nullptr, 1, &device.id, nullptr, nullptr, &status), api_.ReleaseContext};
    CheckOpenCl(status, name_, "creating its context");
    queue_ = {api_.CreateCommandQueue(context_.Get(), device.id, 0, &status), api_.ReleaseCommandQueue};
    CheckOpenCl(status, name_, "creating its command queue");
    sums_ = Allocate(workItems_ * sizeof(cl_ulong), "the sums' buffer");
    handedBackCount_ = Allocate(sizeof(cl_uint), "the count of numbers handed back");
}

// The sieve's sizes are constants of the kernel: shifts by them compile to
// immediates, and the arguments they would take stay out of the loops.
void OpenClGlides::BuildKernel(const GlideSieve& sieve) {
    cl_int status = CL_SUCCESS;
    cl_device_id device = device_;
    const char* source = kFollowedGlidesSource;
    program_ = {api_.CreateProgramWithSource(context_.Get(), 1, &source, nullptr, &status),
                api_.ReleaseProgram};
    CheckOpenCl(status, name_, "taking the kernel's source");
    const std::string options = "-DSIEVE_BITS=" + std::to_string(sieve.Bits()) +
                                "U -DJUMP_BITS=" + std::to_string(sieve.Jumps().Bits()) +
                                "U -DFALL_POINTS_AT_ONCE=" + std::to_string(GlideJumpTable::kFallPointsAtOnce) +
                                "U -DITEMS_CONTIGUOUS=" + (order_ == WorkItemOrder::kContiguous ? "1" : "0");
    status = api_.BuildProgram(program_.Get(), 1, &device, options.c_str(), nullptr, nullptr);
    if (status != CL_SUCCESS) {
        const std::string log = BuildLog(api_, program_.Get(), device);
        throw EDeviceFailure(name_ + ": building the kernel failed: " + OpenClStatusText(status) +
                             (log.empty() ? "" : "\n" + log));
    }
    kernel_ = {api_.CreateKernel(program_.Get(), "FollowGlides", &status), api_.ReleaseKernel};
    CheckOpenCl(status, name_, "creating the kernel");
}

OpenClGlides::Memory OpenClGlides::Allocate(std::size_t bytes, const char* what) {
    cl_int status = CL_SUCCESS;
    Memory memory{api_.CreateBuffer(context_.Get(), CL_MEM_READ_WRITE, std::max<std::size_t>(bytes, 1),
                                    nullptr, &status),
                  api_.ReleaseMemObject};
    CheckOpenCl(status, name_, (std::string("allocating ") + what).c_str());
    return memory;
}

void OpenClGlides::Write(const Memory& memory, const void* bytes, std::size_t size, const char* what) {
    if (size == 0) return;
    CheckOpenCl(api_.EnqueueWriteBuffer(queue_.Get(), memory.Get(), CL_TRUE, 0, size, bytes, 0, nullptr,
                                        nullptr),
                name_, (std::string("writing ") + what).c_str());
}

void OpenClGlides::Read(const Memory& memory, void* bytes, std::size_t size, const char* what) {
    if (size == 0) return;
    CheckOpenCl(api_.EnqueueReadBuffer(queue_.Get(), memory.Get(), CL_TRUE, 0, size, bytes, 0, nullptr,
                                       nullptr),
                name_, (std::string("reading ") + what).c_str());
}

void OpenClGlides::Load(const GlideSieve& sieve) {
    BuildKernel(sieve);
    jumpTable_ = &sieve.Jumps();
    const std::vector<cl_ulong2> followed = PackedFollowed(sieve);
    const std::vector<cl_uint4> jumps = PackedJumps(*jumpTable_);
    const std::vector<cl_uint> fallPoints = PackedFallPoints(*jumpTable_);
    followed_ = Allocate(followed.size() * sizeof(cl_ulong2), "the glide sieve's followed residues");
    Write(followed_, followed.data(), followed.size() * sizeof(cl_ulong2), "the followed residues");
    jumps_ = Allocate(jumps.size() * sizeof(cl_uint4), "the jumps");
    Write(jumps_, jumps.data(), jumps.size() * sizeof(cl_uint4), "the jumps");
    fallPoints_ = Allocate(fallPoints.size() * sizeof(cl_uint), "the jumps' fall points");
    Write(fallPoints_, fallPoints.data(), fallPoints.size() * sizeof(cl_uint), "the jumps' fall points");
}

void OpenClGlides::SetRunArguments(const FollowedRun& run, std::uint64_t count) {
    cl_uint index = 0;
    const auto set = [this, &index](const auto& value) {
        CheckOpenCl(api_.SetKernelArg(kernel_.Get(), index++, sizeof value, &value), name_,
                    "setting the kernel's arguments");
    };
    set(followed_.Get());
    set(jumps_.Get());
    set(fallPoints_.Get());
    set(segments_.Get());
    set(static_cast<cl_uint>(run.segments.size()));
    set(sums_.Get());
    set(handedBack_.Get());
    set(handedBackCount_.Get());
    set(cl_ulong{count});
    set(cl_ulong{run.stepLimit});
    set(cl_uint{run.searchGlide ? 1u : 0u});
    set(cl_ulong{run.glideBar});
    set(cl_uint{run.searchPeak ? 1u : 0u});
    set(Low(run.peakBar));
    set(High(run.peakBar));
    const WideValue xBound = jumpTable_->JumpBound(run.searchPeak ? std::optional(run.peakBar) : std::nullopt);
    set(Low(xBound));
    set(High(xBound));
}

FollowedRunResult OpenClGlides::Follow(const FollowedRun& run) {
    FollowedRunResult result;
    const std::uint64_t count = run.Count();
    if (count == 0) return result;
    // Room for every number of the run: near a bar's rise many go back.
    if (count > handedBackCapacity_) {
        handedBack_ = Allocate(count * sizeof(cl_ulong), "the numbers handed back");
        handedBackCapacity_ = count;
    }
    const std::vector<cl_ulong4> segments = PackedSegments(run);
    if (segments.size() > segmentsCapacity_) {
        segments_ = Allocate(segments.size() * sizeof(cl_ulong4), "the run's segments");
        segmentsCapacity_ = segments.size();
    }
    Write(segments_, segments.data(), segments.size() * sizeof(cl_ulong4), "the run's segments");
    const cl_uint none = 0;
    Write(handedBackCount_, &none, sizeof none, "the count of numbers handed back");
    SetRunArguments(run, count);
    const std::size_t global = workItems_;
    CheckOpenCl(api_.EnqueueNDRangeKernel(queue_.Get(), kernel_.Get(), 1, nullptr, &global, nullptr, 0,
                                          nullptr, nullptr),
                name_, "running the kernel");
    std::vector<cl_ulong> sums(workItems_);
    Read(sums_, sums.data(), sums.size() * sizeof(cl_ulong), "the sums");
    for (const cl_ulong sum : sums) result.checksum += sum;
    cl_uint handedBack = 0;
    Read(handedBackCount_, &handedBack, sizeof handedBack, "the count of numbers handed back");
    result.handedBack.resize(handedBack);
    Read(handedBack_, result.handedBack.data(), handedBack * sizeof(cl_ulong), "the numbers handed back");
    return result;
}
