#include "records/opencl/opencl_error.h"

#include "records/device/device_failure.h"

namespace {

struct StatusName {
    cl_int status;
    const char* text;
};

constexpr StatusName kStatusNames[] = {
    {CL_DEVICE_NOT_FOUND, "CL_DEVICE_NOT_FOUND (no such device)"},
    {CL_DEVICE_NOT_AVAILABLE, "CL_DEVICE_NOT_AVAILABLE (the device is in use or switched off)"},
    {CL_COMPILER_NOT_AVAILABLE, "CL_COMPILER_NOT_AVAILABLE (the driver cannot compile kernels)"},
    {CL_MEM_OBJECT_ALLOCATION_FAILURE,
     "CL_MEM_OBJECT_ALLOCATION_FAILURE (the device's memory is too small for the tables)"},
    {CL_OUT_OF_RESOURCES, "CL_OUT_OF_RESOURCES (the device ran out of resources, or was lost)"},
    {CL_OUT_OF_HOST_MEMORY, "CL_OUT_OF_HOST_MEMORY (the driver ran out of memory)"},
    {CL_BUILD_PROGRAM_FAILURE, "CL_BUILD_PROGRAM_FAILURE (the kernel did not compile)"},
    {CL_INVALID_VALUE, "CL_INVALID_VALUE"},
    {CL_INVALID_DEVICE, "CL_INVALID_DEVICE"},
    {CL_INVALID_CONTEXT, "CL_INVALID_CONTEXT"},
    {CL_INVALID_COMMAND_QUEUE, "CL_INVALID_COMMAND_QUEUE"},
    {CL_INVALID_MEM_OBJECT, "CL_INVALID_MEM_OBJECT"},
    {CL_INVALID_PROGRAM_EXECUTABLE, "CL_INVALID_PROGRAM_EXECUTABLE"},
    {CL_INVALID_KERNEL_NAME, "CL_INVALID_KERNEL_NAME"},
    {CL_INVALID_KERNEL_ARGS, "CL_INVALID_KERNEL_ARGS"},
    {CL_INVALID_ARG_INDEX, "CL_INVALID_ARG_INDEX"},
    {CL_INVALID_ARG_SIZE, "CL_INVALID_ARG_SIZE"},
    {CL_INVALID_WORK_GROUP_SIZE, "CL_INVALID_WORK_GROUP_SIZE"},
    {CL_INVALID_BUFFER_SIZE, "CL_INVALID_BUFFER_SIZE (a table is larger than the device allows)"},
    {-1001, "CL_PLATFORM_NOT_FOUND_KHR (no OpenCL driver is installed)"},
};

}  // namespace

std::string OpenClStatusText(cl_int status) {
    for (const StatusName& name : kStatusNames) {
        if (name.status == status) return name.text;
    }
    return "OpenCL status " + std::to_string(status);
}

void CheckOpenCl(cl_int status, const std::string& device, const char* what) {
    if (status == CL_SUCCESS) return;
    throw EDeviceFailure(device + ": " + what + " failed: " + OpenClStatusText(status));
}
