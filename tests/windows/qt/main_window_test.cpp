/*
 * Drives the main window with simulated clicks and keys, from its start-up state to runs that
 * succeed, are refused or fail. A click on Compute returns only when the run is over, so results,
 * caption and Trajectories can be read right after it. Where a run opens a modal window, a
 * ModalAnswerer must exist before the click, since the click does not return until that window is
 * closed.
 */
#include "platform/files/file_backend.h"
#include "platform/vcl/qt/utf8.h"
#include "support/scripted_file_backend.h"
#include "windows_test_support.h"

#include <QLabel>
#include <QMenuBar>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <set>

namespace {

class MainWindowTest : public WindowsTest {
protected:
    void ShowMainWindow() {
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form1)));
    }
};

TEST_F(MainWindowTest, StartsCentredIdleWithOneHundredAndTheFocusOnCompute) {
    QPoint centred, position;
    QSize outer;
    QWidget* focused = nullptr;
    std::vector<QWidget*> tabbing;
    bool aboutVisible = true;
    // Run() blocks until the program ends, so the checks are queued to happen inside its event
    // loop. The close at the end lets Run() return, and the values saved here are compared
    // afterwards.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Form1)));
        const QRect frame = WidgetOf(Form1)->frameGeometry();
        position = frame.topLeft();
        outer = frame.size();
        centred = CentredOnPrimaryScreen(frame.size());
        focused = QApplication::focusWidget();
        aboutVisible = WidgetOf(AboutBox)->isVisible();
        // Three Tabs go once round the ring: from Button1 to Edit1, Button2 and back to Button1.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabbing.push_back(QApplication::focusWidget());
        }
        WidgetOf(Form1)->close();
    });
    Application->Run();

    EXPECT_EQ(position, centred);
    EXPECT_EQ(outer, QSize(244, 203));
    EXPECT_EQ(Form1->Caption(), "3x+1");
    EXPECT_EQ(Form1->Edit1->Text(), "100");
    EXPECT_EQ(focused, WidgetOf(Form1->Button1));
    EXPECT_EQ(tabbing, (std::vector<QWidget*>{WidgetOf(Form1->Edit1), WidgetOf(Form1->Button2), WidgetOf(Form1->Button1)}));
    EXPECT_FALSE(aboutVisible);
    EXPECT_TRUE(WidgetOf(Form1)->findChildren<QMenuBar*>().isEmpty());
}

TEST_F(MainWindowTest, ShowsScrollBarsOnlyWhenSmallerThanItsControls) {
    ShowMainWindow();
    const auto shownBars = [] {
        std::set<Qt::Orientation> shown;
        // findChildren returns hidden scroll bars too, hence the visibility check.
        for (auto* bar : WidgetOf(Form1)->findChildren<QScrollBar*>()) {
            if (bar->isVisible()) shown.insert(bar->orientation());
        }
        return shown;
    };
    // One pixel short both ways: Button2 reaches 128 + 97 = 225 across and 120 + 41 = 161 down.
    WidgetOf(Form1)->resize(224, 160);
    QApplication::processEvents();
    EXPECT_EQ(shownBars(), (std::set{Qt::Horizontal, Qt::Vertical}));

    WidgetOf(Form1)->resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(shownBars().empty());
    EXPECT_EQ(WidgetOf(Form1->Button2)->geometry(), QRect(128, 120, 97, 41));
}

TEST_F(MainWindowTest, EnterRightAfterStartUpWritesTheResultsOfOneHundred) {
    ShowMainWindow();
    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Return);
    EXPECT_EQ(Results(), ExpectedResultsFile(100));
    EXPECT_EQ(Form1->Caption(), "3x+1");
    // Entries are indexed by the number itself, so a limit of 100 takes 0 to 100, which is 101
    // entries.
    EXPECT_EQ(Trajectories.Length(), 101);
}

TEST_F(MainWindowTest, RefusedLimitsAreToldInTheMessageWindow) {
    const struct {
        const char* limit;
        // Exponent notation is refused as a number, and 134217727 is just one above a limit that
        // is still accepted.
        const char* message;
    } cases[] = {{"1e3", "Enter valid number"}, {"134217727", "Too big number"}};
    ShowMainWindow();
    for (const auto& c : cases) {
        Form1->Edit1->SetText(c.limit);
        QString title, text, captionMeanwhile;
        ModalAnswerer answerer([&](QWidget* modal) {
            title = modal->windowTitle();
            text = modal->findChild<QLabel*>()->text();
            captionMeanwhile = WidgetOf(Form1)->windowTitle();
            QTest::keyClick(KeyTarget(modal), Qt::Key_Return);
        });
        QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
        EXPECT_EQ(answerer.Answered(), 1) << c.limit;
        EXPECT_EQ(text, c.message);
        EXPECT_EQ(title, ToQString(Application->Title()));
        EXPECT_EQ(captionMeanwhile, "Calculating...");
        EXPECT_EQ(Form1->Caption(), "3x+1");
        EXPECT_EQ(Results(), "");
    }
}

TEST_F(MainWindowTest, AFailingRunIsReportedAndTheWindowStaysUsable) {
    ShowMainWindow();
    {
        // The block ends the scripted fault before the second run, which must write the real file.
        ScriptedFileBackend denyingCreate(1, 5);
        files::ScopedBackend installed(denyingCreate);
        QString text;
        ModalAnswerer answerer([&](QWidget* modal) {
            // Error reports are QMessageBox windows, unlike the message window for refused limits,
            // so the cast tells which one came up.
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
        EXPECT_EQ(answerer.Answered(), 1);
        EXPECT_EQ(text, "File access denied.");
    }
    EXPECT_EQ(Form1->Caption(), "3x+1");
    QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
    EXPECT_EQ(Results(), ExpectedResultsFile(100));
}

}  // namespace
