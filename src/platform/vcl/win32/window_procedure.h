#pragma once

#include <windows.h>

#include <functional>

// The window classes of the layer's own windows (the application window,
// forms, panels, the message window) share one window procedure. It hands each
// message to the window's MessageTarget, and no C++ exception ever unwinds
// through it into the system's frames: one that escapes is reported right
// there, and the message counts as handled.
namespace vcl::win32 {

class MessageTarget {
public:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~MessageTarget() = default;
};

// Who reports an exception that escaped a message's handling; called inside
// the catch block. Without one the program ends, as it must not go on unknowing.
void SetEscapedExceptionHandler(std::function<void()> handler);

// Registers the class on first use; `background` is a system colour index.
ATOM RegisterTargetClass(const wchar_t* name, int backgroundColour);

// A window of such a class whose messages go to `target` from WM_NCCREATE on,
// until DetachTarget. Throws when the system refuses it.
HWND CreateTargetWindow(MessageTarget& target, ATOM windowClass, DWORD exStyle, DWORD style,
                        HWND parentOrOwner);

// From now on the window's messages go to the default handling only: for a
// target on its way out, before it destroys its window.
void DetachTarget(HWND window);

bool IsOfClass(HWND window, ATOM windowClass);

// The program's own icon (the resource numbered 1; the system's for
// applications where there is none) in the window's title bar and taskbar
// entry, or no icon at all. The classes carry none, so that a dialog frame
// shows none.
void SetProgramIcon(HWND window, bool shown);

}  // namespace vcl::win32
