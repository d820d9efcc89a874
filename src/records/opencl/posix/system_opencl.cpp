#include "records/opencl/opencl_api.h"

// Linked against the ICD loader, which finds the installed drivers (a GPU
// vendor's, pocl) itself: the table is the loader's own functions.
const OpenClApi* SystemOpenCl(std::string&) {
    static const OpenClApi linked{
        clGetPlatformIDs,     clGetPlatformInfo,       clGetDeviceIDs,
        clGetDeviceInfo,      clCreateContext,         clCreateCommandQueue,
        clCreateProgramWithSource, clBuildProgram,     clGetProgramBuildInfo,
        clCreateKernel,       clCreateBuffer,          clSetKernelArg,
        clEnqueueWriteBuffer, clEnqueueReadBuffer,     clEnqueueNDRangeKernel,
        clFinish,             clReleaseMemObject,      clReleaseKernel,
        clReleaseProgram,     clReleaseCommandQueue,   clReleaseContext,
    };
    return &linked;
}
