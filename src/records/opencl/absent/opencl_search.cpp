#include "records/opencl/opencl_search.h"

#include "records/device/device_failure.h"

namespace {

constexpr char kNoOpenCl[] = "this build has no OpenCL (its headers were not found when it was built)";

}  // namespace

std::string OpenClDevicesListing() { return std::string("no OpenCL device: ") + kNoOpenCl + "\n"; }

std::vector<std::unique_ptr<FollowedGlides>> OpenOpenClDevices(std::optional<unsigned>) {
    throw EDeviceFailure(std::string("no OpenCL device: ") + kNoOpenCl);
}
