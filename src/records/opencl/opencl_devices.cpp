#include "records/opencl/opencl_devices.h"

#include "records/opencl/opencl_error.h"

#include <cstdio>

namespace {

// The text an OpenCL info query gives (asked its size, then the text), "?"
// where it gives none.
template <class Query>
std::string InfoText(Query query) {
    std::size_t size = 0;
    if (query(0, nullptr, &size) != CL_SUCCESS || size == 0) return "?";
    std::string text(size, '\0');
    if (query(size, text.data(), nullptr) != CL_SUCCESS) return "?";
    text.resize(text.find('\0'));
    return text;
}

std::string PlatformText(const OpenClApi& api, cl_platform_id platform, cl_platform_info what) {
    return InfoText([&](std::size_t size, void* value, std::size_t* sizeNeeded) {
        return api.GetPlatformInfo(platform, what, size, value, sizeNeeded);
    });
}

std::string DeviceText(const OpenClApi& api, cl_device_id device, cl_device_info what) {
    return InfoText([&](std::size_t size, void* value, std::size_t* sizeNeeded) {
        return api.GetDeviceInfo(device, what, size, value, sizeNeeded);
    });
}

template <class Figure>
Figure DeviceFigure(const OpenClApi& api, cl_device_id device, cl_device_info what) {
    Figure figure{};
    if (api.GetDeviceInfo(device, what, sizeof figure, &figure, nullptr) != CL_SUCCESS) return Figure{};
    return figure;
}

std::vector<cl_platform_id> Platforms(const OpenClApi& api, std::string& whyNone) {
    cl_uint count = 0;
    const cl_int status = api.GetPlatformIDs(0, nullptr, &count);
    if (status != CL_SUCCESS || count == 0) {
        whyNone = status == CL_SUCCESS || status == -1001
                      ? "no OpenCL driver is installed (the ICD loader found no platform)"
                      : "the OpenCL platforms could not be listed: " + OpenClStatusText(status);
        return {};
    }
    std::vector<cl_platform_id> platforms(count);
    api.GetPlatformIDs(count, platforms.data(), nullptr);
    return platforms;
}

void AddDevices(const OpenClApi& api, cl_platform_id platform, OpenClDevices& found) {
    cl_uint count = 0;
    if (api.GetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 0, nullptr, &count) != CL_SUCCESS) return;
    std::vector<cl_device_id> ids(count);
    if (api.GetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, count, ids.data(), nullptr) != CL_SUCCESS) return;
    const std::string platformName = PlatformText(api, platform, CL_PLATFORM_NAME);
    for (cl_device_id id : ids) {
        OpenClDevice device;
        device.index = static_cast<unsigned>(found.devices.size());
        device.platform = platform;
        device.id = id;
        device.platformName = platformName;
        device.name = DeviceText(api, id, CL_DEVICE_NAME);
        device.memoryBytes = DeviceFigure<cl_ulong>(api, id, CL_DEVICE_GLOBAL_MEM_SIZE);
        device.largestBufferBytes = DeviceFigure<cl_ulong>(api, id, CL_DEVICE_MAX_MEM_ALLOC_SIZE);
        device.computeUnits = DeviceFigure<cl_uint>(api, id, CL_DEVICE_MAX_COMPUTE_UNITS);
        device.cpu = (DeviceFigure<cl_device_type>(api, id, CL_DEVICE_TYPE) & CL_DEVICE_TYPE_CPU) != 0;
        found.devices.push_back(device);
    }
}

std::string GibibytesText(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1024.0 * 1024.0 * 1024.0));
    return text;
}

}  // namespace

std::string OpenClDevice::Label() const {
    return "OpenCL device " + std::to_string(index) + " (" + name + ")";
}

OpenClDevices ListOpenClDevices() {
    OpenClDevices found;
    const OpenClApi* api = CurrentOpenCl(found.whyNone);
    if (api == nullptr) return found;
    for (cl_platform_id platform : Platforms(*api, found.whyNone)) AddDevices(*api, platform, found);
    if (found.devices.empty() && found.whyNone.empty())
        found.whyNone = "the OpenCL platforms installed offer no device";
    return found;
}

std::string OpenClDevicesText(const OpenClDevices& found) {
    if (found.devices.empty()) return "no OpenCL device: " + found.whyNone + "\n";
    std::string text;
    for (const OpenClDevice& device : found.devices) {
        text += "opencl:" + std::to_string(device.index) + "  " + device.name + " (" +
                device.platformName + "), " + std::to_string(device.computeUnits) +
                " compute units, " + GibibytesText(device.memoryBytes) + " of memory\n";
    }
    return text;
}
