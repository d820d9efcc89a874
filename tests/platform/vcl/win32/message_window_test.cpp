/*
 * Opens the message window over a shown main form and checks its look, its wrapping and the ways
 * of closing it. ShowMessage does not return while the window is up, so each test first sets up a
 * ModalAnswerer, whose timer callback runs inside the modal loop. There the window's state is
 * copied into a MessageWindowSeen where a test needs it, and a key or click is posted to end the
 * loop. Expectations about the window then run on that copy.
 */
#include "platform/vcl/message_window.h"
#include "platform/vcl/screen_centre.h"
#include "win32_test_support.h"

namespace {

class MessageWindowTest : public Win32Test {
protected:
    MessageWindowTest() {
        Application->CreateForm(main_);
        main_->Show();
    }

    TForm* main_ = nullptr;
};

// What the message window was like, read while it was up.
struct MessageWindowSeen {
    std::string title;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT outer{};
    int textWidth = 0;
    std::string okText;
    bool okIsDefault = false;
    bool okHasFocus = false;
    // This and showsAnIcon start as true, the value the test rejects, so a field left unread
    // fails.
    bool mainFormEnabled = true;
    bool showsAnIcon = true;
};

MessageWindowSeen ReadMessageWindow(HWND window, const TForm* main) {
    MessageWindowSeen seen;
    seen.title = Text(window);
    seen.style = StyleOf(window);
    seen.exStyle = ExStyleOf(window);
    seen.outer = WindowRect(window);
    // With several Static children the last one wins; with none, the text stays empty and the
    // width 0.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) == L"Static") {
            seen.text = Text(child);
            seen.textWidth = WindowRect(child).right - WindowRect(child).left;
        }
    }
    const HWND ok = GetDlgItem(window, IDOK);
    seen.okText = Text(ok);
    seen.okIsDefault = (SendMessageW(ok, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    // GetFocus sees only the calling thread's windows, so this must run on the window's own
    // thread, as the timer callback does.
    seen.okHasFocus = GetFocus() == ok;
    seen.mainFormEnabled = IsWindowEnabled(WindowOf(main));
    seen.showsAnIcon = ShowsAnIcon(window);
    return seen;
}

TEST_F(MessageWindowTest, IsACentredModalDialogCaptionedWithTheTitle) {
    MessageWindowSeen seen;
    ModalAnswerer answerer([&](HWND window) {
        seen = ReadMessageWindow(window, main_);
        PressEnterIn(window);
    });
    ShowMessage("Enter valid number");

    ASSERT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(seen.title, Application->Title());
    EXPECT_EQ(seen.text, "Enter valid number");
    EXPECT_EQ(seen.okText, "OK");
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_TRUE(seen.okHasFocus);
    EXPECT_FALSE(seen.mainFormEnabled);
    // Read live, after the window closed: the main form must be enabled and active again.
    EXPECT_TRUE(IsWindowEnabled(WindowOf(main_)));
    EXPECT_EQ(GetActiveWindow(), WindowOf(main_));
    // A fixed dialog frame, a close box and no icon.
    EXPECT_EQ(seen.style & (WS_CAPTION | WS_SYSMENU), DWORD{WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(seen.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    EXPECT_TRUE(seen.exStyle & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(seen.showsAnIcon);
    const TPoint centred = ScreenCentredPosition(
        {seen.outer.right - seen.outer.left, seen.outer.bottom - seen.outer.top},
        {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    EXPECT_EQ(seen.outer.left, centred.X);
    EXPECT_EQ(seen.outer.top, centred.Y);
}

TEST_F(MessageWindowTest, ALongTextWrapsWithinHalfTheScreen) {
    std::string text;
    // 80 times 15 characters make 1200, so at 5 pixels each a single line would take 6000 pixels.
    for (int i = 0; i < 80; ++i) text += "Too big number ";
    MessageWindowSeen seen;
    ModalAnswerer answerer([&](HWND window) {
        seen = ReadMessageWindow(window, main_);
        PressEnterIn(window);
    });
    ShowMessage(text);

    ASSERT_EQ(answerer.Answered(), 1);
    // Without this, a width left at 0 because no text was found would pass the upper limit.
    EXPECT_GT(seen.textWidth, 0);
    EXPECT_LE(seen.textWidth, GetSystemMetrics(SM_CXSCREEN) / 2);
}

TEST_F(MessageWindowTest, EnterEscOkAndTheCloseBoxEachCloseIt) {
    const struct {
        const char* name;
        void (*close)(HWND);
    } ways[] = {
        {"Enter", PressEnterIn},
        {"Esc", PressEscIn},
        {"OK", ClickOkIn},
        {"close box", CloseBoxOf},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // An answerer acts only once, so each way gets a new one.
        ModalAnswerer answerer(way.close);
        ShowMessage("Too big number");
        EXPECT_EQ(answerer.Answered(), 1);
    }
}

}  // namespace
