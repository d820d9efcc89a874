#pragma once

#include <CL/cl.h>

#include <string>

// An OpenCL status in words: its name and, for those a user can act on,
// what it means ("CL_OUT_OF_RESOURCES (the device ran out of resources,
// or was lost)").
std::string OpenClStatusText(cl_int status);

// Raises EDeviceFailure "DEVICE: WHAT failed: STATUS" unless status is CL_SUCCESS.
void CheckOpenCl(cl_int status, const std::string& device, const char* what);
