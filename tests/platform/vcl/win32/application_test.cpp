/*
 * Checks the application as a whole on Windows: its title, how it learns that it should end, and
 * how it reports an exception from a handler. The fixture creates two forms, the first of which is
 * the main form. Tests send or post window messages as the system would, let pending ones be
 * handled where needed, and then look at the Terminated flag and at the state of the windows. The
 * report test reads the message box from a ModalAnswerer while the click that raised it is still
 * being handled.
 */
#include "platform/rtl/exceptions.h"
#include "platform/vcl/button.h"
#include "win32_test_support.h"

#include <stdexcept>

namespace {

class ApplicationTest : public Win32Test {
protected:
    ApplicationTest() {
        Application->CreateForm(main_);
        Application->CreateForm(other_);
    }

    TForm* main_ = nullptr;
    TForm* other_ = nullptr;
};

TEST_F(ApplicationTest, TitleIsTheExecutableNameUpToItsFirstDotWithTheRestInLowerCase) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    // Without any separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept.
    name = name.substr(name.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find(L'.'));
    // The first letter keeps its case: "MyTESTS.v2.exe" is cut to "MyTESTS" and becomes "Mytests".
    CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    EXPECT_EQ(Application->Title(), vcl::win32::ToUtf8(name));
}

// A WM_QUIT (which the system hands out only once nothing else is pending)
// ends nothing by itself: the pump sets the flag and handles the rest.
TEST_F(ApplicationTest, AQuitTakenByThePumpOnlySetsTheFlag) {
    int clicks = 0;
    auto* button = new TButton(main_);
    button->SetBounds(8, 8, 75, 25);
    button->OnClick = [&](TObject*) { ++clicks; };
    main_->Show();
    PostQuitMessage(0);
    PostMessageW(WindowOf(button), BM_CLICK, 0, 0);
    HandlePending();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(IsWindowVisible(WindowOf(main_)));
}

TEST_F(ApplicationTest, TheEndOfTheSessionSetsTheFlagAndABusyProgramAsksFirst) {
    main_->Show();
    const HWND application = ApplicationWindow(main_);
    // A true answer lets the session end, a false one objects to it.
    EXPECT_TRUE(SendMessageW(application, WM_QUERYENDSESSION, 0, 0));
    Application->SetBusy("Writing results.txt");
    EXPECT_FALSE(SendMessageW(application, WM_QUERYENDSESSION, 0, 0));
    Application->ClearBusy();
    EXPECT_TRUE(SendMessageW(application, WM_QUERYENDSESSION, 0, 0));
    // Progress alone is no reason to hold the session up.
    Application->ShowProgress([] { return 0.5; });
    EXPECT_TRUE(SendMessageW(application, WM_QUERYENDSESSION, 0, 0));
    Application->HideProgress();

    // TRUE says that the session really is ending, where the query before only asked.
    SendMessageW(application, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationTest, ClosingTheTaskbarEntryClosesTheMainForm) {
    Application->Peer().ShowMainForm(*main_);
    SendMessageW(ApplicationWindow(main_), WM_SYSCOMMAND, SC_CLOSE, 0);
    // The close request takes effect through the message queue, so the flag is waited for instead
    // of read at once.
    EXPECT_TRUE(PumpUntil([] { return Application->Terminated(); }));
}

// What the report showed, read while it was up.
struct ReportSeen {
    std::string title;
    std::string text;
    HWND owner = nullptr;
    HICON icon = nullptr;
    // Both flags start as true, so a report that was never read fails the checks that the forms
    // were disabled.
    bool mainFormEnabled = true;
    bool otherFormEnabled = true;
};

ReportSeen ReadReport(HWND box, const TForm* main, const TForm* other) {
    ReportSeen seen;
    seen.title = Text(box);
    // The message box's text is the static control that is not its icon.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassName(child) != L"Static") continue;
        if (StyleOf(child) & SS_ICON) {
            seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
        } else if (!Text(child).empty()) {
            // Empty static controls are passed over, so they cannot overwrite the text already
            // found.
            seen.text = Text(child);
        }
    }
    seen.owner = GetWindow(box, GW_OWNER);
    seen.mainFormEnabled = IsWindowEnabled(WindowOf(main));
    seen.otherFormEnabled = IsWindowEnabled(WindowOf(other));
    return seen;
}

TEST_F(ApplicationTest, AnExceptionFromAClickReachesTheErrorReportAndTheProgramGoesOn) {
    auto* button = new TButton(main_);
    button->SetBounds(8, 8, 75, 25);
    int clicksAfter = 0;
    button->OnClick = [&](TObject*) {
        // The first click throws after counting itself; the second only counts, which shows that
        // the handler still works after the report.
        if (clicksAfter++ == 0) throw EOutOfMemory();
    };
    main_->Show();
    other_->Show();
    // Shown again so that the main form, not the other one, is active when the error comes.
    main_->Show();
    ReportSeen seen;
    ModalAnswerer answerer([&](HWND box) {
        seen = ReadReport(box, main_, other_);
        PressEnterIn(box);
    });
    // Returns only after the report has been closed, so everything read from it is ready below.
    SendMessageW(WindowOf(button), BM_CLICK, 0, 0);

    ASSERT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(seen.title, Application->Title());
    EXPECT_EQ(seen.text, "Out of memory.");
    EXPECT_EQ(seen.owner, ApplicationWindow(main_));
    // System icons are shared, so loading the icon again gives the same handle and the two can be
    // compared directly.
    EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_HAND));
    EXPECT_FALSE(seen.mainFormEnabled);
    EXPECT_FALSE(seen.otherFormEnabled);
    EXPECT_TRUE(IsWindowEnabled(WindowOf(main_)));
    EXPECT_TRUE(IsWindowEnabled(WindowOf(other_)));
    EXPECT_EQ(GetActiveWindow(), WindowOf(main_));
    EXPECT_EQ(GetFocus(), WindowOf(button));

    SendMessageW(WindowOf(button), BM_CLICK, 0, 0);
    EXPECT_EQ(clicksAfter, 2);
    EXPECT_FALSE(Application->Terminated());
}

}  // namespace
