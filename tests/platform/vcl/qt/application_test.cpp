/*
 * Checks the application object on the Qt backend: its title rule with Qt's lower-casing, the
 * desktop entry, the quit request and the teardown order. Forms are handled through the layer's
 * own interface, and WidgetOf gives the Qt widget behind one where a test has to act as the window
 * system would. Steps that must happen while the loop runs are queued as zero-delay timers.
 */
#include "platform/vcl/application_title.h"
#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"
#include "vcl_test_support.h"

#include <QGuiApplication>
#include <QTimer>

namespace {

class ApplicationTitleTest : public ApplicationTest {};

// Lower case by Qt's rules, so that every script is covered, not only ASCII.
TEST_F(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotWithTheRestLowerCased) {
    const struct {
        const char* fileName;
        const char* title;
    } cases[] = {
        {"collatz", "collatz"}, {"PROJECT1.EXE", "Project1"},   {"MyTool.Bin.exe", "Mytool"},
        {"Tool", "Tool"},       {"ПРОГРАММА.exe", "Программа"},
    };
    // Binds the title rule to the backend's lower-casing; it needs a live application, which is
    // why this test uses the fixture.
    const auto lowerCase = [](std::string_view text) {
        return Application->Peer().LowerCase(text);
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitleFromFileName(c.fileName, lowerCase), c.title) << c.fileName;
    }
    EXPECT_EQ(Application->Title(), "test_vcl");
}

// The layer knows no program: the desktop entry is the application's to name.
TEST_F(ApplicationTitleTest, TheDesktopEntryIsTheOneTheApplicationNames) {
    EXPECT_NE(QGuiApplication::desktopFileName(), "org.example.Collatz");
    Application->SetDesktopEntry("org.example.LayerTest");
    // Read back from Qt itself, which shows that the name was handed on and not merely stored.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.LayerTest");
}

class QuitRequestTest : public ApplicationTest {};

TEST_F(QuitRequestTest, SetsTheFlagOnlyWhenTakenAndThePumpGoesOn) {
    Application->Terminate();
    EXPECT_FALSE(Application->Terminated());
    bool laterEventHandled = false;
    // Queued behind the quit request, so its delivery shows that the request doesn't discard
    // events that follow it.
    QTimer::singleShot(0, [&] { laterEventHandled = true; });
    ASSERT_TRUE(PumpUntil([] { return Application->Terminated(); }));
    EXPECT_TRUE(PumpUntil([&] { return laterEventHandled; }));
}

TEST_F(QuitRequestTest, ClosingTheMainFormEndsRunButLeavesTheWindowUp) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    Application->CreateForm(main);
    Application->CreateForm(other);
    other->Show();
    // Each flag starts at the value that would fail, so the test can't pass without the timer
    // having run.
    bool mainVisibleAfterClose = false;
    bool otherVisibleAfterClose = true;
    QTimer::singleShot(0, [&] {
        // The close goes to the Qt widget, but its effect is read through Showing, so the two
        // views of visibility must agree.
        WidgetOf(other)->close();
        otherVisibleAfterClose = other->Showing();
        WidgetOf(main)->close();
        mainVisibleAfterClose = main->Showing();
    });
    Application->Run();  // returns only once the quit request is taken
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(mainVisibleAfterClose);
    EXPECT_FALSE(otherVisibleAfterClose);
}

// Set by the test before it creates a form; the destructor below writes through it without a null
// check.
std::vector<std::string>* destructionLog = nullptr;

struct RecordingForm : TForm {
    ~RecordingForm() override {
        // Runs before the TForm part is destroyed, so it records the state in which teardown left
        // the window: "hidden" proves that hiding came first.
        destructionLog->push_back(Caption() + (Showing() ? " visible" : " hidden"));
    }
};

TEST(ApplicationExit, HidesWindowsThenDestroysFormsLastCreatedFirst) {
    std::vector<std::string> destroyed;
    destructionLog = &destroyed;
    RecordingForm* first = nullptr;
    RecordingForm* second = nullptr;
    {
        // Leaving this scope is the action under test; the log lives outside it and outlasts the
        // forms.
        TApplication application;
        Application->Initialize();
        Application->CreateForm(first);
        Application->CreateForm(second);
        EXPECT_EQ(Application->MainForm(), first);
        first->SetCaption("first");
        second->SetCaption("second");
        first->Show();
        second->Show();
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"second hidden", "first hidden"}));
    EXPECT_EQ(Application, nullptr);
}

}  // namespace
