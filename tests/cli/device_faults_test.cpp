// An OpenCL device that fails: none found, its kernel not built, its memory
// too small, lost in the middle of a search. Each failing call is injected
// under the real driver (pocl where there is no GPU); each ends the search
// with exit status 1 and a message naming the device and the failure, and
// the file then resumes, on the CPU, to exactly what a search without the
// device writes.

#include "cli/cli_options.h"
#include "cli/records_run.h"
#include "command_line/program_name.h"
#include "records/opencl/opencl_api.h"
#include "support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string messages;
};

// Parses like the command line but hands the options straight to RunRecords. When parsing itself
// ends the program, the status and the text come from the parser and no search runs.
Outcome RunRecordsWith(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kProgramName);
    std::vector<const char*> argv;
    // These pointers reach into the strings of arguments, so the vector must not change from here
    // on; the program's name was therefore put in front first.
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream errors;
    const auto parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, errors);
    if (const int* status = std::get_if<int>(&parsed)) return {*status, errors.str()};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages(std::tmpfile(), std::fclose);
    const int status = RunRecords(std::get<CliOptions>(parsed), messages.get(), false);
    // The position after the last write is the length of the messages, so it has to be taken
    // before the rewind.
    std::string text(static_cast<std::size_t>(std::ftell(messages.get())), '\0');
    std::rewind(messages.get());
    text.resize(std::fread(text.data(), 1, text.size(), messages.get()));
    return {status, text};
}

// Reads in binary, so that line ends are compared as the bytes written. A file that cannot be
// opened reads as empty.
std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The call that fails: the nth of its kind fails with `status`; the others
// go to the system's OpenCL.
const OpenClApi* systemApi = nullptr;
// At namespace scope because the OpenCL entries are plain function pointers and can carry no state
// of their own. The test sets it right before the faulty search.
int callsLeft = 0;
cl_int failure = CL_SUCCESS;

bool FailsNow() { return --callsLeft == 0; }

cl_int CL_API_CALL FailingGetPlatformIDs(cl_uint entries, cl_platform_id* platforms, cl_uint* count) {
    if (FailsNow()) return failure;
    return systemApi->GetPlatformIDs(entries, platforms, count);
}

cl_int CL_API_CALL FailingBuildProgram(cl_program program, cl_uint devices, const cl_device_id* list,
                                       const char* options, void(CL_CALLBACK* notify)(cl_program, void*),
                                       void* data) {
    if (FailsNow()) return failure;
    return systemApi->BuildProgram(program, devices, list, options, notify, data);
}

cl_mem CL_API_CALL FailingCreateBuffer(cl_context context, cl_mem_flags flags, std::size_t size, void* host,
                                       cl_int* status) {
    // Buffer creation reports its error through the pointer and returns null, unlike the other
    // calls here, which return the error itself. The caller must therefore pass a status to write
    // to.
    if (FailsNow()) {
        *status = failure;
        return nullptr;
    }
    return systemApi->CreateBuffer(context, flags, size, host, status);
}

cl_int CL_API_CALL FailingEnqueueNDRangeKernel(cl_command_queue queue, cl_kernel kernel, cl_uint dimensions,
                                               const std::size_t* offset, const std::size_t* global,
                                               const std::size_t* local, cl_uint waits,
                                               const cl_event* waitList, cl_event* event) {
    if (FailsNow()) return failure;
    return systemApi->EnqueueNDRangeKernel(queue, kernel, dimensions, offset, global, local, waits, waitList,
                                           event);
}

// One row of the parameterised test: which entry to replace, which of its calls fails and with
// what, and the message that must follow.
struct Fault {
    const char* name;
    // A lambda without captures converts to this pointer; it overwrites a single entry in the
    // test's own copy of the table.
    void (*inject)(OpenClApi&);
    // Counted from 1, as FailsNow reaches zero on that call.
    int failingCall;
    cl_int status;
    // What the message says after "collatz-cli: ".
    std::string message;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class DeviceFaultTest : public ::testing::TestWithParam<Fault> {
protected:
    // The messages are expected to open with the program's name, and these tests enter at
    // RunRecords rather than RunCli.
    DeviceFaultTest() { SetProgramName(kProgramName); }

    ScratchDirectory scratch;
};

constexpr char kLimit[] = "268435456";

TEST_P(DeviceFaultTest, EndsWithItsMessageAndTheFileResumesExactly) {
    const Fault& fault = GetParam();
    // The reference comes from a search without a device, run before any fault is set up.
    ASSERT_EQ(RunRecordsWith({"--records", "--kinds", "peak,glide", "-o", "cpu.txt", kLimit}).status, 0);
    std::string whyNone;
    systemApi = SystemOpenCl(whyNone);
    ASSERT_NE(systemApi, nullptr) << whyNone;
    OpenClApi failing = *systemApi;
    fault.inject(failing);
    callsLeft = fault.failingCall;
    failure = fault.status;
    Outcome failed;
    {
        // The replacement lasts for this block only. The table it is given is declared outside, so
        // it outlives the scope.
        const ScopedOpenClApi scope(failing);
        // With no CPU threads the device has the search to itself, so the injected fault cannot be
        // hidden by other workers finishing the job.
        failed = RunRecordsWith(
            {"--records", "--kinds", "peak,glide", "--device", "opencl", "--threads", "0", "-o", "device.txt", kLimit});
    }
    EXPECT_EQ(failed.status, 1);
    // The star stands for the device's name, which differs between machines. What precedes it must
    // open the message, here "collatz-cli: OpenCL device 0 (" for a failed kernel build.
    EXPECT_TRUE(failed.messages.starts_with("collatz-cli: " + fault.message.substr(0, fault.message.find('*'))))
        << failed.messages;
    // What follows the star must appear somewhere in the message. For NoDriver the star comes
    // last, so this part is empty and the check above already covers the whole text.
    EXPECT_NE(failed.messages.find(fault.message.substr(fault.message.find('*') + 1)), std::string::npos)
        << failed.messages;
    // Same kinds and limit but no device, so the CPU continues from what the failed search left in
    // the file.
    const Outcome resumed =
        RunRecordsWith({"--records", "--resume", "--kinds", "peak,glide", "-o", "device.txt", kLimit});
    EXPECT_EQ(resumed.status, 0) << resumed.messages;
    EXPECT_EQ(FileText("device.txt"), FileText("cpu.txt"));
}

// What the command line refuses or ends before a search begins: a device
// that is not there (exit 1, no file), a search left with no thread (exit 2).
TEST(DeviceRequestTest, ADeviceNotThereOrNoThreadEndsBeforeTheSearch) {
    SetProgramName(kProgramName);
    const ScratchDirectory scratch;
    const Outcome missing =
        RunRecordsWith({"--records", "--device", "opencl:7", "-o", "missing.txt", "1000000"});
    EXPECT_EQ(missing.status, 1);
    // The expectation stops before the number of devices, which depends on the machine.
    EXPECT_TRUE(missing.messages.starts_with("collatz-cli: no OpenCL device 7: there are ")) << missing.messages;
    EXPECT_FALSE(std::ifstream("missing.txt").is_open());
    // No device is asked for either, so nothing would be left to do the work.
    const Outcome idle = RunRecordsWith({"--records", "--threads", "0", "-o", "idle.txt", "1000000"});
    EXPECT_EQ(idle.status, 2);
    EXPECT_NE(idle.messages.find("--threads 0"), std::string::npos) << idle.messages;
    // A device name of the wrong form counts as a usage error, status 2, while a well-formed one
    // that is absent gives 1.
    const Outcome misnamed = RunRecordsWith({"--records", "--device", "cuda", "-o", "misnamed.txt", "1000000"});
    EXPECT_EQ(misnamed.status, 2);
    EXPECT_NE(misnamed.messages.find("'opencl:N'"), std::string::npos) << misnamed.messages;
}

// The failing call sets how far the search gets: the third buffer fails after two were allocated,
// and the fifth kernel launch after four were accepted. The names become part of the test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, DeviceFaultTest,
    ::testing::Values(
        Fault{"NoDriver", [](OpenClApi& api) { api.GetPlatformIDs = FailingGetPlatformIDs; }, 1, -1001,
              "no OpenCL device: no OpenCL driver is installed (the ICD loader found no platform)*"},
        Fault{"KernelBuild", [](OpenClApi& api) { api.BuildProgram = FailingBuildProgram; }, 1,
              CL_BUILD_PROGRAM_FAILURE,
              "OpenCL device 0 (*): building the kernel failed: CL_BUILD_PROGRAM_FAILURE (the kernel did "
              "not compile)"},
        // The sums, the count handed back, then the followed residues.
        Fault{"SieveTooLarge", [](OpenClApi& api) { api.CreateBuffer = FailingCreateBuffer; }, 3,
              CL_MEM_OBJECT_ALLOCATION_FAILURE,
              "OpenCL device 0 (*): allocating the glide sieve's followed residues failed: "
              "CL_MEM_OBJECT_ALLOCATION_FAILURE (the device's memory is too small for the tables)"},
        Fault{"LostMidSearch", [](OpenClApi& api) { api.EnqueueNDRangeKernel = FailingEnqueueNDRangeKernel; },
              5, CL_OUT_OF_RESOURCES,
              "OpenCL device 0 (*): running the kernel failed: CL_OUT_OF_RESOURCES (the device ran out of "
              "resources, or was lost)"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
