#pragma once

#include "records/device/followed_glides.h"
#include "records/opencl/opencl_api.h"
#include "records/opencl/opencl_devices.h"
#include "records/opencl/opencl_held.h"

#include <cstdint>
#include <string>

// How a launch's work-items share a run: a GPU's in strides, so that
// neighbouring lanes read neighbouring entries at once; a CPU's (pocl, where
// a work-item runs alone) in contiguous pieces that the prefetcher streams.
enum class WorkItemOrder { kStrided, kContiguous };

inline WorkItemOrder WorkItemOrderFor(const OpenClDevice& device) {
    return device.cpu ? WorkItemOrder::kContiguous : WorkItemOrder::kStrided;
}

// The glide sieve's followed numbers on an OpenCL device: its context and
// queue, the kernel of followed_glides.cl built for it, the sieve's followed
// residues and jumps in its memory, and a launch a run. Every failure comes
// as EDeviceFailure naming the device.
class OpenClGlides final : public FollowedGlides {
public:
    // Opens `device` (one of ListOpenClDevices()); Load builds the kernel
    // for the sieve's sizes.
    OpenClGlides(const OpenClDevice& device, WorkItemOrder order);

    const std::string& Name() const noexcept override { return name_; }
    void Load(const GlideSieve& sieve) override;
    FollowedRunResult Follow(const FollowedRun& run) override;

private:
    using Memory = OpenClHeld<cl_mem, decltype(&clReleaseMemObject)>;

    Memory Allocate(std::size_t bytes, const char* what);
    void Write(const Memory& memory, const void* bytes, std::size_t size, const char* what);
    void Read(const Memory& memory, void* bytes, std::size_t size, const char* what);
    void BuildKernel(const GlideSieve& sieve);
    void SetRunArguments(const FollowedRun& run, std::uint64_t count);

    const OpenClApi& api_;
    std::string name_;
    // Work-items a launch: each sums its share, whose sums the host adds.
    std::size_t workItems_;
    cl_device_id device_;
    WorkItemOrder order_;
    OpenClHeld<cl_context, decltype(&clReleaseContext)> context_;
    OpenClHeld<cl_command_queue, decltype(&clReleaseCommandQueue)> queue_;
    OpenClHeld<cl_program, decltype(&clReleaseProgram)> program_;
    OpenClHeld<cl_kernel, decltype(&clReleaseKernel)> kernel_;
    Memory followed_;
    Memory jumps_;
    Memory fallPoints_;
    Memory sums_;
    Memory handedBackCount_;
    Memory handedBack_;
    std::uint64_t handedBackCapacity_ = 0;
    Memory segments_;
    std::uint64_t segmentsCapacity_ = 0;
    // The sieve's jumps, whose bound for the peak bar the host works out.
    const GlideJumpTable* jumpTable_ = nullptr;
};
