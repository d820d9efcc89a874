#pragma once

#include "records/device/followed_glides.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the programs ask of OpenCL, in words that need none of its headers:
// a build without OpenCL answers them too, saying so.

// The devices, a line each (opencl_devices.h), or "no OpenCL device: WHY".
std::string OpenClDevicesListing();

// The device numbered `index`, or every device when none is given, each
// with its kernel built; EDeviceFailure when there is none, or when one
// cannot be opened.
std::vector<std::unique_ptr<FollowedGlides>> OpenOpenClDevices(std::optional<unsigned> index);
