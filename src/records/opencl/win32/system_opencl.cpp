#include "records/opencl/opencl_api.h"

#include <windows.h>

#include <optional>

namespace {

// OpenCL.dll comes with a GPU's driver, not with Windows: loaded at run time,
// so that the program runs without one and says so when a device is asked.
template <class Function>
bool Take(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

std::optional<OpenClApi> Load(std::string& whyNone) {
    HMODULE library = LoadLibraryA("OpenCL.dll");
    if (library == nullptr) {
        whyNone = "no OpenCL.dll is installed (a GPU's driver brings one)";
        return std::nullopt;
    }
    OpenClApi api{};
    const bool complete =
        Take(library, "clGetPlatformIDs", api.GetPlatformIDs) &&
        Take(library, "clGetPlatformInfo", api.GetPlatformInfo) &&
        Take(library, "clGetDeviceIDs", api.GetDeviceIDs) &&
        Take(library, "clGetDeviceInfo", api.GetDeviceInfo) &&
        Take(library, "clCreateContext", api.CreateContext) &&
        Take(library, "clCreateCommandQueue", api.CreateCommandQueue) &&
        Take(library, "clCreateProgramWithSource", api.CreateProgramWithSource) &&
        Take(library, "clBuildProgram", api.BuildProgram) &&
        Take(library, "clGetProgramBuildInfo", api.GetProgramBuildInfo) &&
        Take(library, "clCreateKernel", api.CreateKernel) &&
        Take(library, "clCreateBuffer", api.CreateBuffer) &&
        Take(library, "clSetKernelArg", api.SetKernelArg) &&
        Take(library, "clEnqueueWriteBuffer", api.EnqueueWriteBuffer) &&
        Take(library, "clEnqueueReadBuffer", api.EnqueueReadBuffer) &&
        Take(library, "clEnqueueNDRangeKernel", api.EnqueueNDRangeKernel) &&
        Take(library, "clFinish", api.Finish) &&
        Take(library, "clReleaseMemObject", api.ReleaseMemObject) &&
        Take(library, "clReleaseKernel", api.ReleaseKernel) &&
        Take(library, "clReleaseProgram", api.ReleaseProgram) &&
        Take(library, "clReleaseCommandQueue", api.ReleaseCommandQueue) &&
        Take(library, "clReleaseContext", api.ReleaseContext);
    if (!complete) {
        whyNone = "the installed OpenCL.dll lacks OpenCL 1.2's functions";
        FreeLibrary(library);
        return std::nullopt;
    }
    return api;
}

}  // namespace

const OpenClApi* SystemOpenCl(std::string& whyNone) {
    static std::string whyNotLoaded;
    static const std::optional<OpenClApi> loaded = Load(whyNotLoaded);
    if (!loaded) {
        whyNone = whyNotLoaded;
        return nullptr;
    }
    return &*loaded;
}
