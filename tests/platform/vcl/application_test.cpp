/*
 * Exercises the application object through real Qt widgets: title derivation, the quit request and
 * teardown. The quit tests queue zero-delay timers, so their steps run from inside the event loop
 * that PumpUntil or Run turns. The teardown test builds its own application in a scope and reads
 * what the form destructors logged through a shared pointer.
 */
#include "platform/vcl/application_title.h"
#include "platform/vcl/form.h"
#include "vcl_test_support.h"

#include <QTimer>

namespace {

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotWithTheRestLowerCased) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/collatz", "collatz"},
        {"/opt/tools/PROJECT1.EXE", "Project1"},
        {"/opt/tools/MyTool.Bin.exe", "Mytool"},
        {"/opt/v1.2/Tool", "Tool"},
        {"/opt/ПРОГРАММА.exe", "Программа"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitleFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.title))
            << c.path;
    }
}

class QuitRequestTest : public ApplicationTest {};

TEST_F(QuitRequestTest, SetsTheFlagOnlyWhenTakenAndThePumpGoesOn) {
    Application->Terminate();
    EXPECT_FALSE(Application->Terminated());
    bool laterEventHandled = false;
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
    // Both flags start opposite to the expected values, so a timer that never fires fails the
    // test.
    bool mainVisibleAfterClose = false;
    bool otherVisibleAfterClose = true;
    // Runs inside Run. Only the other form was shown above, so the main form has to be made
    // visible by the application for its check to hold.
    QTimer::singleShot(0, [&] {
        other->close();
        otherVisibleAfterClose = other->isVisible();
        main->close();
        mainVisibleAfterClose = main->isVisible();
    });
    Application->Run();  // returns only once the quit request is taken
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(mainVisibleAfterClose);
    EXPECT_FALSE(otherVisibleAfterClose);
}

// Dereferenced unchecked by the destructor below, so it must point to a live vector before a
// RecordingForm dies.
std::vector<std::string>* destructionLog = nullptr;

struct RecordingForm : TForm {
    ~RecordingForm() override {
        // The base TForm is still whole here, so caption and visibility can be read.
        destructionLog->push_back(Caption() + (isVisible() ? " visible" : " hidden"));
    }
};

TEST(ApplicationExit, HidesWindowsThenDestroysFormsLastCreatedFirst) {
    std::vector<std::string> destroyed;
    destructionLog = &destroyed;
    RecordingForm* first = nullptr;
    RecordingForm* second = nullptr;
    {
        // Declared after the log it fills, and scoped so that teardown finishes before the checks.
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
