#pragma once

#include "records/opencl/opencl_api.h"

#include <cstdint>
#include <string>
#include <vector>

// An OpenCL device as the search numbers them: every platform's devices in
// turn, from 0 (`--device opencl:N`).
struct OpenClDevice {
    unsigned index = 0;
    cl_platform_id platform = nullptr;
    cl_device_id id = nullptr;
    std::string platformName;
    std::string name;
    std::uint64_t memoryBytes = 0;
    std::uint64_t largestBufferBytes = 0;
    unsigned computeUnits = 0;
    // A CPU (pocl), where each work-item runs alone, rather than a GPU.
    bool cpu = false;

    // "OpenCL device 0 (NAME)", how messages name it.
    std::string Label() const;
};

struct OpenClDevices {
    std::vector<OpenClDevice> devices;
    // With no device: why ("no OpenCL driver is installed", ...).
    std::string whyNone;
};

// The devices the system's OpenCL (CurrentOpenCl) offers; none, with the
// reason, where there is no OpenCL library or no platform.
OpenClDevices ListOpenClDevices();

// One line a device: "opencl:0  NAME (PLATFORM), 2 compute units, 21.5 GiB".
std::string OpenClDevicesText(const OpenClDevices& found);
