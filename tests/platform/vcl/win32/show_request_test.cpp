/*
 * Runs the probe as a separate process for several show requests and compares its exit code with
 * the expected bits. A new process is needed each time because the request travels in the startup
 * data given to CreateProcessW. StartedWith launches the program that ProbePath locates and waits
 * for it to end.
 */
#include "show_request_probe.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// show_request_probe lies beside this test program.
std::wstring ProbePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring probe(path, length);
    // Keeps the last separator: C:\t\a.exe gives C:\t\show_request_probe.exe.
    return probe.substr(0, probe.find_last_of(L"\\/") + 1) + L"show_request_probe.exe";
}

// Starts the probe as a launcher would with `showRequest` and returns its exit code.
DWORD StartedWith(WORD showRequest) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag wShowWindow is ignored.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showRequest;
    PROCESS_INFORMATION process{};
    // Quoted since the path may hold spaces, and not const because CreateProcessW may write to the
    // buffer.
    std::wstring commandLine = L"\"" + ProbePath() + L"\"";
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
        return 0;
    }
    // Stays 0 on a timeout, which matches no case.
    DWORD exitCode = 0;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &exitCode);
    } else {
        ADD_FAILURE() << "the probe never ended";
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST(ShowRequestTest, TheMainFormComesUpAsTheLauncherAsked) {
    const struct {
        const char* request;
        WORD showWindow;
        DWORD seen;
    } cases[] = {
        {"normal", SW_SHOWNORMAL, kFormVisible | kFormActive | kFormVisibleAfterRestore},
        {"maximized", SW_SHOWMAXIMIZED,
         kFormVisible | kFormMaximized | kFormActive | kFormVisibleAfterRestore},
        {"minimized without activation", SW_SHOWMINNOACTIVE,
         kProgramMinimized | kFormVisibleAfterRestore},
        {"minimized", SW_SHOWMINIMIZED, kProgramMinimized | kFormVisibleAfterRestore},
    };
    // The bits add up to 25 for normal, 27 for maximized and 20 for both minimized requests.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(StartedWith(c.showWindow), c.seen);
    }
}

}  // namespace
