// What a native window holds must outlive it, and a window whose holder
// failed to be made must go with it. Hooks watch the windows from the side:
// every font a window is handed or still draws with when it goes must be a
// live GDI object, and a message window whose control was refused must leave
// no window behind.

#include "platform/vcl/button.h"
#include "platform/vcl/message_window.h"
#include "win32_test_support.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

bool IsLiveFont(HFONT font) {
    return GetObjectType(font) == OBJ_FONT;
}

// Records each moment a window of this thread met a font that was already
// deleted: when it went, or when it was handed a new one.
class DeadFontWatch {
public:
    DeadFontWatch() {
        current_ = this;
        destroyHook_ = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
        messageHook_ = SetWindowsHookExW(WH_CALLWNDPROC, OnMessage, nullptr, GetCurrentThreadId());
    }
    ~DeadFontWatch() {
        UnhookWindowsHookEx(messageHook_);
        UnhookWindowsHookEx(destroyHook_);
        current_ = nullptr;
    }
    DeadFontWatch(const DeadFontWatch&) = delete;
    DeadFontWatch& operator=(const DeadFontWatch&) = delete;

    const std::vector<std::string>& Meetings() const { return meetings_; }

private:
    void Check(HWND window, const char* when) {
        const HFONT font = FontOf(window);
        if (font && !IsLiveFont(font)) meetings_.push_back(ClassNameUtf8(window) + " " + when);
    }

    static std::string ClassNameUtf8(HWND window) {
        const std::wstring name = ClassName(window);
        return std::string(name.begin(), name.end());
    }

    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_DESTROYWND) current_->Check(reinterpret_cast<HWND>(wParam), "went");
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_SETFONT) {
            current_->Check(message->hwnd, "was handed a new font");
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline DeadFontWatch* current_ = nullptr;
    HHOOK destroyHook_;
    HHOOK messageHook_;
    std::vector<std::string> meetings_;
};

class WindowLifetimeTest : public Win32Test {};

TEST_F(WindowLifetimeTest, AControlDrawsWithALiveFontUntilItGoes) {
    std::vector<std::string> meetings;
    {
        TForm* form = nullptr;
        Application->CreateForm(form);
        auto* button = new TButton(form);
        DeadFontWatch watch;
        button->SetFont({"Arial Narrow", -19, TFontCharset::Russian});
        button->SetFont({"Arial Narrow", -16, TFontCharset::Russian});
        delete button;
        meetings = watch.Meetings();
    }
    EXPECT_TRUE(meetings.empty()) << ::testing::PrintToString(meetings);
}

// Refuses to make a button on the message window, as a system out of
// resources would.
class RefusedMessageWindowButton {
public:
    RefusedMessageWindowButton()
        : hook_(SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId())) {}
    ~RefusedMessageWindowButton() { UnhookWindowsHookEx(hook_); }
    RefusedMessageWindowButton(const RefusedMessageWindowButton&) = delete;
    RefusedMessageWindowButton& operator=(const RefusedMessageWindowButton&) = delete;

private:
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* created = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            const bool button = !IS_INTRESOURCE(created->lpszClass) &&
                                lstrcmpiW(created->lpszClass, L"BUTTON") == 0;
            if (button && ClassName(created->hwndParent) == L"CollatzMessageWindow") return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_;
};

TEST_F(WindowLifetimeTest, AMessageWindowWhoseButtonIsRefusedLeavesNoWindowBehind) {
    {
        const RefusedMessageWindowButton refused;
        EXPECT_THROW(ShowMessage("Enter valid number"), std::exception);
    }
    EXPECT_EQ(FindWindowW(L"CollatzMessageWindow", nullptr), nullptr);
}

}  // namespace
