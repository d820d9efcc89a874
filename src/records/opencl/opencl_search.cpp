#include "records/opencl/opencl_search.h"

#include "records/device/device_failure.h"
#include "records/opencl/opencl_devices.h"
#include "records/opencl/opencl_glides.h"

std::string OpenClDevicesListing() { return OpenClDevicesText(ListOpenClDevices()); }

std::vector<std::unique_ptr<FollowedGlides>> OpenOpenClDevices(std::optional<unsigned> index) {
    const OpenClDevices found = ListOpenClDevices();
    if (found.devices.empty()) throw EDeviceFailure("no OpenCL device: " + found.whyNone);
    std::vector<std::unique_ptr<FollowedGlides>> opened;
    if (index) {
        if (*index >= found.devices.size()) {
            throw EDeviceFailure("no OpenCL device " + std::to_string(*index) + ": there are " +
                                 std::to_string(found.devices.size()) + ", opencl:0 .. opencl:" +
                                 std::to_string(found.devices.size() - 1) + " (--devices lists them)");
        }
        const OpenClDevice& device = found.devices[*index];
        opened.push_back(std::make_unique<OpenClGlides>(device, WorkItemOrderFor(device)));
        return opened;
    }
    for (const OpenClDevice& device : found.devices)
        opened.push_back(std::make_unique<OpenClGlides>(device, WorkItemOrderFor(device)));
    return opened;
}
