#pragma once

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"
#include "platform/vcl/win32/window_peer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Each test gets an application of its own, as the program has one, and the
// first form it creates is the main form.
class Win32Test : public ::testing::Test {
protected:
    Win32Test() { application_.Initialize(); }

    static void HandlePending() { Application->Peer().HandlePendingMessages(); }

    TApplication application_;
};

// The application's hidden window: the owner of every form.
inline HWND ApplicationWindow(const TForm* anyForm) {
    return GetWindow(WindowOf(anyForm), GW_OWNER);
}

inline DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

inline DWORD ExStyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

inline RECT WindowRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

inline RECT ClientRect(HWND window) {
    RECT rect;
    GetClientRect(window, &rect);
    return rect;
}

// The icon the title bar shows: the window's own, else its class's.
inline bool ShowsAnIcon(HWND window) {
    return SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0 ||
           SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0 ||
           GetClassLongPtrW(window, GCLP_HICONSM) != 0 || GetClassLongPtrW(window, GCLP_HICON) != 0;
}

inline std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

inline std::string Text(HWND window) {
    return vcl::win32::WindowText(window);
}

// A key pressed and released on the focused window, handled by the
// application's own message handling, as the keyboard's would be; Shift held
// if asked.
inline void PressKey(UINT key, bool shift = false) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    Application->Peer().HandlePendingMessages();
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

// Handles messages until `done` holds; false if it never did within the
// (generous) deadline. A guard against hangs, not a timing check.
inline bool PumpUntil(const std::function<bool()>& done, ULONGLONG deadlineMs = 10000) {
    const ULONGLONG start = GetTickCount64();
    while (!done()) {
        if (GetTickCount64() - start > deadlineMs) return false;
        Application->Peer().HandlePendingMessages();
        Sleep(1);
    }
    return true;
}

// Answers the next modal window of the program to come up (the message
// window or a message box): `answer` gets it once, from a timer, while the
// code under test waits in the modal window's own loop.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(HWND)> answer) : answer_(std::move(answer)) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 10, &ModalAnswerer::Tick);
    }
    ~ModalAnswerer() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    int Answered() const noexcept { return answered_; }

private:
    static HWND FindModal() {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM found) -> BOOL {
                const std::wstring name = ClassName(window);
                if (IsWindowVisible(window) &&
                    (name == L"#32770" || name == L"CollatzMessageWindow")) {
                    *reinterpret_cast<HWND*>(found) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!current_ || current_->answered_ > 0) return;
        if (HWND modal = FindModal()) {
            ++current_->answered_;
            current_->answer_(modal);
        }
    }

    static inline ModalAnswerer* current_ = nullptr;
    std::function<void(HWND)> answer_;
    UINT_PTR timer_ = 0;
    int answered_ = 0;
};

// The ways a user closes a modal window, each posted to it as the user's
// action would arrive.
inline void PressEnterIn(HWND modal) {
    HWND focus = GetFocus();
    PostMessageW(IsChild(modal, focus) ? focus : modal, WM_KEYDOWN, VK_RETURN, 1);
}

inline void PressEscIn(HWND modal) {
    HWND focus = GetFocus();
    PostMessageW(IsChild(modal, focus) ? focus : modal, WM_KEYDOWN, VK_ESCAPE, 1);
}

inline void ClickOkIn(HWND modal) {
    PostMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
}

inline void CloseBoxOf(HWND modal) {
    PostMessageW(modal, WM_SYSCOMMAND, SC_CLOSE, 0);
}
