#pragma once

#include <CL/cl.h>

#include <string>

// The OpenCL calls the search makes, through one table: the ICD loader's
// where the program links it (Linux), OpenCL.dll's where it loads it at run
// time (Windows, where a GPU driver installs one), or a test's that fails on
// command.
struct OpenClApi {
    decltype(&clGetPlatformIDs) GetPlatformIDs;
    decltype(&clGetPlatformInfo) GetPlatformInfo;
    decltype(&clGetDeviceIDs) GetDeviceIDs;
    decltype(&clGetDeviceInfo) GetDeviceInfo;
    decltype(&clCreateContext) CreateContext;
    decltype(&clCreateCommandQueue) CreateCommandQueue;
    decltype(&clCreateProgramWithSource) CreateProgramWithSource;
    decltype(&clBuildProgram) BuildProgram;
    decltype(&clGetProgramBuildInfo) GetProgramBuildInfo;
    decltype(&clCreateKernel) CreateKernel;
    decltype(&clCreateBuffer) CreateBuffer;
    decltype(&clSetKernelArg) SetKernelArg;
    decltype(&clEnqueueWriteBuffer) EnqueueWriteBuffer;
    decltype(&clEnqueueReadBuffer) EnqueueReadBuffer;
    decltype(&clEnqueueNDRangeKernel) EnqueueNDRangeKernel;
    decltype(&clFinish) Finish;
    decltype(&clReleaseMemObject) ReleaseMemObject;
    decltype(&clReleaseKernel) ReleaseKernel;
    decltype(&clReleaseProgram) ReleaseProgram;
    decltype(&clReleaseCommandQueue) ReleaseCommandQueue;
    decltype(&clReleaseContext) ReleaseContext;
};

// The system's OpenCL, or nullptr where it has none, with `whyNone` saying
// what is missing. Loaded once, on the first call.
const OpenClApi* SystemOpenCl(std::string& whyNone);

// The table the search uses: a ScopedOpenClApi's while one lives, else the
// system's (nullptr as above).
const OpenClApi* CurrentOpenCl(std::string& whyNone);

// For tests: `api` serves every OpenCL call while this lives.
class ScopedOpenClApi {
public:
    explicit ScopedOpenClApi(const OpenClApi& api);
    ~ScopedOpenClApi();
    ScopedOpenClApi(const ScopedOpenClApi&) = delete;
    ScopedOpenClApi& operator=(const ScopedOpenClApi&) = delete;

private:
    const OpenClApi* previous_;
};
