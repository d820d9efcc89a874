/*
 * Checks native form windows: frame styles and sizes, placement, closing, scroll bars, focus and
 * the single taskbar entry. The fixture creates the main form first and another after it, because
 * the two behave differently when closed. Tests show the forms, send them the messages that a
 * user's action would cause and read the result back from the system. Where an action takes effect
 * through the queue, HandlePending has to run before the outcome is checked.
 */
#include "platform/vcl/button.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/screen_centre.h"
#include "win32_test_support.h"

namespace {

class FormTest : public Win32Test {
protected:
    FormTest() {
        Application->CreateForm(main_);
        Application->CreateForm(other_);
    }

    TForm* main_ = nullptr;
    TForm* other_ = nullptr;
};

TEST_F(FormTest, SizeableAndDialogFramesTakeTheirSizes) {
    // The main form's size includes its frame, while the dialog's size below is that of the client
    // area alone.
    main_->SetOuterSize(244, 203);
    other_->SetBorderStyle(TFormBorderStyle::bsDialog);
    other_->SetClientSize(297, 257);
    main_->Show();
    other_->Show();

    const HWND mainWindow = WindowOf(main_);
    const RECT outer = WindowRect(mainWindow);
    EXPECT_EQ(outer.right - outer.left, 244);
    EXPECT_EQ(outer.bottom - outer.top, 203);
    const DWORD sizeable =
        WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    EXPECT_EQ(StyleOf(mainWindow) & sizeable, sizeable);
    EXPECT_EQ(GetMenu(mainWindow), nullptr);
    EXPECT_TRUE(ShowsAnIcon(mainWindow));

    const HWND dialog = WindowOf(other_);
    const RECT client = ClientRect(dialog);
    EXPECT_EQ(client.right, 297);
    EXPECT_EQ(client.bottom, 257);
    EXPECT_EQ(StyleOf(dialog) & (WS_CAPTION | WS_SYSMENU), DWORD{WS_CAPTION | WS_SYSMENU});
    // The dialog must lack each of the styles that allow resizing, so the masked result has to be
    // zero, not merely different.
    EXPECT_EQ(StyleOf(dialog) & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    EXPECT_TRUE(ExStyleOf(dialog) & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(ShowsAnIcon(dialog));
}

TEST_F(FormTest, IsCentredAtTheFirstShowingOnlyAndKeepsItsPlaceAfterwards) {
    other_->SetClientSize(200, 100);
    other_->SetPosition(TPosition::poScreenCenter);
    other_->Show();
    const HWND window = WindowOf(other_);
    const RECT outer = WindowRect(window);
    // The whole window with its frame is centred, so the expected place is worked out from the
    // outer size.
    const TPoint centred =
        ScreenCentredPosition({outer.right - outer.left, outer.bottom - outer.top},
                              {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    EXPECT_EQ(outer.left, centred.X);
    EXPECT_EQ(outer.top, centred.Y);

    // SWP_NOSIZE makes the two zeros for width and height be ignored; only the place changes.
    SetWindowPos(window, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    other_->Hide();
    other_->Show();
    EXPECT_EQ(WindowRect(window).left, 10);
    EXPECT_EQ(WindowRect(window).top, 20);
}

TEST_F(FormTest, ClosingTheMainFormEndsTheProgramOnlyOnceTheRequestIsTakenAndLeavesItUp) {
    main_->Show();
    SendMessageW(WindowOf(main_), WM_CLOSE, 0, 0);
    // Still false after the message has been handled: closing only leaves a request, which the
    // pump takes up later.
    EXPECT_FALSE(Application->Terminated());
    HandlePending();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(IsWindow(WindowOf(main_)));
    // The form must stay visible after the flag is set, so ending the program is not the same as
    // hiding its window.
    EXPECT_TRUE(IsWindowVisible(WindowOf(main_)));
}

TEST_F(FormTest, ClosingAnotherFormHidesIt) {
    main_->Show();
    other_->Show();
    // The default handling of this system command sends WM_CLOSE, so this goes the way of a click
    // on the close box.
    SendMessageW(WindowOf(other_), WM_SYSCOMMAND, SC_CLOSE, 0);
    HandlePending();
    EXPECT_TRUE(IsWindow(WindowOf(other_)));
    EXPECT_FALSE(IsWindowVisible(WindowOf(other_)));
    EXPECT_FALSE(Application->Terminated());
}

TEST_F(FormTest, ScrollBarsShowWhileTheClientAreaIsSmallerThanTheControls) {
    auto* distant = new TButton(main_);
    distant->SetBounds(100, 80, 50, 20);
    main_->SetAutoScroll(true);
    main_->SetClientSize(300, 200);
    main_->Show();
    const HWND window = WindowOf(main_);
    const HWND button = WindowOf(distant);
    // The button ends at 150 by 100, well within 300 by 200, so neither bar is needed. At 120 by
    // 90 below, both are.
    EXPECT_EQ(StyleOf(window) & (WS_HSCROLL | WS_VSCROLL), 0u);

    main_->SetClientSize(120, 90);
    EXPECT_EQ(StyleOf(window) & (WS_HSCROLL | WS_VSCROLL), DWORD{WS_HSCROLL | WS_VSCROLL});
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so this scrolls one step to the right.
    SendMessageW(window, WM_HSCROLL, SB_LINEDOWN, 0);
    SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    // The button's own top left corner, turned into the form's client coordinates, shows where
    // scrolling has put it.
    POINT shown{0, 0};
    MapWindowPoints(button, window, &shown, 1);
    EXPECT_LT(shown.x, 100);
    EXPECT_LT(shown.y, 80);
    RECT client = ClientRect(window);
    // The horizontal bar takes some of the height, so the bottom is read from the window. If it
    // were 73, the form would have scrolled by 100 - 73 = 27 and the button would stand at 80 - 27
    // = 53, ending at 73.
    EXPECT_EQ(shown.y + 20, client.bottom);  // scrolled to the very bottom

    // Growing shows all again, and no control moves past where it was laid out.
    main_->SetClientSize(400, 300);
    EXPECT_EQ(StyleOf(window) & (WS_HSCROLL | WS_VSCROLL), 0u);
    shown = {0, 0};
    MapWindowPoints(button, window, &shown, 1);
    EXPECT_EQ(shown.x, 100);
    EXPECT_EQ(shown.y, 80);
}

TEST_F(FormTest, ShowingAgainGivesTheFocusBackToTheControlThatHadIt) {
    auto* first = new TButton(other_);
    first->SetBounds(8, 8, 75, 25);
    auto* second = new TEdit(other_);
    second->SetBounds(8, 40, 75, 25);
    main_->Show();
    other_->Show();
    EXPECT_EQ(GetFocus(), WindowOf(first));
    SetFocus(WindowOf(second));
    other_->Hide();
    // The form must really have lost activation, or finding the focus in place afterwards would
    // prove nothing.
    EXPECT_NE(GetActiveWindow(), WindowOf(other_));
    other_->Show();
    EXPECT_EQ(GetActiveWindow(), WindowOf(other_));
    EXPECT_EQ(GetFocus(), WindowOf(second));
}

TEST_F(FormTest, TheProgramHasOneTaskbarEntryNamedByTheTitleAndMinimizesAsOne) {
    main_->SetCaption("3x+1");
    main_->Show();
    const HWND application = ApplicationWindow(main_);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(ApplicationWindow(other_), application);
    EXPECT_EQ(Text(application), Application->Title());
    // The taskbar lists visible unowned windows, and owned ones only if they ask.
    EXPECT_TRUE(IsWindowVisible(application));
    // Being visible and unowned gives this window the taskbar entry, and its zero size keeps it
    // out of sight. The main form must not ask for an entry of its own.
    EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
    EXPECT_EQ(ExStyleOf(WindowOf(main_)) & WS_EX_APPWINDOW, 0u);
    const RECT invisible = WindowRect(application);
    EXPECT_EQ(invisible.right - invisible.left, 0);
    EXPECT_EQ(invisible.bottom - invisible.top, 0);

    // Minimizing the main form minimizes the application window in its place and hides the form;
    // restoring the application window brings the form back.
    SendMessageW(WindowOf(main_), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(application));
    EXPECT_FALSE(IsWindowVisible(WindowOf(main_)));
    SendMessageW(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(application));
    EXPECT_TRUE(IsWindowVisible(WindowOf(main_)));
}

}  // namespace
