#include "command_line/device_request.h"

#include <charconv>

std::variant<DeviceRequest, std::string> ReadDeviceRequest(const std::string& text) {
    const std::string refusal =
        "--device " + text + ": a device is 'opencl' (every OpenCL device) or 'opencl:N' (the Nth)";
    if (text == "opencl") return DeviceRequest{};
    constexpr std::string_view kPrefix = "opencl:";
    if (!text.starts_with(kPrefix) || text.size() == kPrefix.size()) return refusal;
    unsigned index = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + kPrefix.size(), end, index);
    if (error != std::errc{} || stop != end) return refusal;
    return DeviceRequest{index};
}
