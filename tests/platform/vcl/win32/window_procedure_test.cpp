#include "platform/vcl/win32/window_procedure.h"
#include "win32_test_support.h"

#include <stdexcept>

namespace {

// A window whose handling of WM_USER fails.
class FailingTarget final : public vcl::win32::MessageTarget {
public:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER) throw std::runtime_error("Disk full!");
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

// No C++ exception may unwind through the system's frames: what escapes a
// message's handling is reported right there, and the sender goes on.
TEST_F(Win32Test, AnExceptionThatEscapesAMessageIsReportedWhereItArose) {
    FailingTarget target;
    static const ATOM failingClass =
        vcl::win32::RegisterTargetClass(L"CollatzFailingWindow", COLOR_BTNFACE);
    const HWND window = vcl::win32::CreateTargetWindow(target, failingClass, 0, WS_POPUP, nullptr);
    std::string reported;
    ModalAnswerer answerer([&](HWND box) {
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (ClassName(child) == L"Static" && !(StyleOf(child) & SS_ICON)) {
                reported += Text(child);
            }
        }
        PressEnterIn(box);
    });

    EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
    EXPECT_EQ(answerer.Answered(), 1);
    // "!" sorts before ".", so the report adds no full stop.
    EXPECT_EQ(reported, "Disk full!");
    vcl::win32::DetachTarget(window);
    DestroyWindow(window);
}

}  // namespace
