#pragma once

#include <optional>
#include <string>
#include <variant>

// What `--device` names: "opencl", every OpenCL device, or "opencl:N", the
// Nth of those `--devices` lists.
struct DeviceRequest {
    std::optional<unsigned> index;
};

// The request, or why the text names none.
std::variant<DeviceRequest, std::string> ReadDeviceRequest(const std::string& text);
