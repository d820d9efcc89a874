/*
 * Carries window messages to C++ objects by keeping the address of a MessageTarget in the user
 * data of its window. RegisterTargetClass comes first, as CreateTargetWindow needs its atom; the
 * address then travels as the creation parameter, and the window procedure stores it at
 * WM_NCCREATE and looks it up again for every message. DetachTarget clears it. An exception thrown
 * by a target goes to one handler shared by all these windows.
 */
#include "platform/vcl/win32/window_procedure.h"

#include <exception>
#include <system_error>

namespace vcl::win32 {

namespace {

// A local static is built at its first use, so the handler can be set even while other static
// objects are still being initialised.
std::function<void()>& EscapedExceptionHandler() {
    static std::function<void()> handler;
    return handler;
}

// A report that fails in its turn leaves nothing that could tell the user:
// noexcept makes that the end of the program.
void ReportEscapedException() noexcept {
    if (!EscapedExceptionHandler()) std::terminate();
    EscapedExceptionHandler()();
}

LRESULT CALLBACK TargetWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Overlapped windows get WM_GETMINMAXINFO before this message; the user data is still 0 then,
    // so the default handling takes it.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!target) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return target->HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        ReportEscapedException();
        // In answer to WM_NCCREATE a 0 stops the creation, so CreateTargetWindow then throws.
        return 0;
    }
}

HICON ProgramIcon(int metric) {
    const int size = GetSystemMetrics(metric);
    // With LR_SHARED the system owns the icon, so repeated calls load no copies and nobody has to
    // destroy it.
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size,
                             LR_SHARED);
    return icon ? static_cast<HICON>(icon) : LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

void SetProgramIcon(HWND window, bool shown) {
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(shown ? ProgramIcon(SM_CXICON) : nullptr));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(shown ? ProgramIcon(SM_CXSMICON) : nullptr));
}

void SetEscapedExceptionHandler(std::function<void()> handler) {
    EscapedExceptionHandler() = std::move(handler);
}

ATOM RegisterTargetClass(const wchar_t* name, int backgroundColour) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TargetWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // This brush belongs to the system and must not be deleted.
    windowClass.hbrBackground = GetSysColorBrush(backgroundColour);
    windowClass.lpszClassName = name;
    const ATOM atom = RegisterClassExW(&windowClass);
    if (atom == 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "RegisterClassExW");
    }
    return atom;
}

HWND CreateTargetWindow(MessageTarget& target, ATOM windowClass, DWORD exStyle, DWORD style,
                        HWND parentOrOwner) {
    // The target handles its first messages before this call returns, so it has to take the handle
    // from HandleMessage's argument.
    HWND window = CreateWindowExW(exStyle, MAKEINTATOM(windowClass), L"", style, 0, 0, 0, 0,
                                  parentOrOwner, nullptr, GetModuleHandleW(nullptr), &target);
    if (!window) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "CreateWindowExW");
    }
    return window;
}

void DetachTarget(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

bool IsOfClass(HWND window, ATOM windowClass) {
    return window && GetClassLongPtrW(window, GCW_ATOM) == windowClass;
}

}  // namespace vcl::win32
