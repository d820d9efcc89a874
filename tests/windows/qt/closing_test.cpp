// Closing the main window while the program is busy with more than the run
// itself: the request waits for the run, whatever else is open.

#include "windows_test_support.h"

#include <QLabel>
#include <QTest>

namespace {

using ClosingTest = WindowsTest;

TEST_F(ClosingTest, TwiceDuringARunWithTheAboutWindowOpenTheRunStillWritesEveryLine) {
    bool aboutShown = false;
    bool terminatedByFirstClose = false;
    bool bothVisibleAfterSecondClose = false;
    std::string captionAfterSecondClose;
    RunWithLongComputation([&] {
        QTest::mouseClick(WidgetOf(Form1->Button2), Qt::LeftButton);
        aboutShown = WidgetOf(AboutBox)->isVisible();
        WidgetOf(Form1)->close();
        terminatedByFirstClose = PumpUntil([] { return Application->Terminated(); });
        WidgetOf(Form1)->close();
        Application->ProcessMessages();
        bothVisibleAfterSecondClose = WidgetOf(Form1)->isVisible() && WidgetOf(AboutBox)->isVisible();
        captionAfterSecondClose = Form1->Caption();
    });
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(terminatedByFirstClose);
    EXPECT_TRUE(bothVisibleAfterSecondClose);
    EXPECT_EQ(captionAfterSecondClose, "Calculating...");
    EXPECT_EQ(Form1->Caption(), "3x+1");
    EXPECT_FALSE(ResultsFile.IsOpenForOutput());
    EXPECT_EQ(Results(), ExpectedResultsFile(kLongLimit));
}

// The message window is modal: the request is taken while it is up, but the
// program waits for the user to close it and for the run to end in order.
TEST_F(ClosingTest, TwiceWhileTheMessageWindowIsOpenEndsTheProgramOnlyAfterTheMessage) {
    Form1->Edit1->SetText("1e3");
    std::string message;
    bool terminatedMeanwhile = false;
    bool stillOpenAfterClosing = false;
    ModalAnswerer answerer([&](QWidget* modal) {
        message = modal->findChild<QLabel*>()->text().toStdString();
        WidgetOf(Form1)->close();
        terminatedMeanwhile = PumpUntil([] { return Application->Terminated(); });
        WidgetOf(Form1)->close();
        Application->ProcessMessages();
        stillOpenAfterClosing =
            modal->isVisible() && WidgetOf(Form1)->isVisible() && QApplication::activeModalWidget() == modal;
        QTest::keyClick(KeyTarget(modal), Qt::Key_Return);
    });
    QTimer::singleShot(0, [] { QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton); });
    Application->Run();

    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(message, "Enter valid number");
    EXPECT_TRUE(terminatedMeanwhile);
    EXPECT_TRUE(stillOpenAfterClosing);
    EXPECT_EQ(Form1->Caption(), "3x+1");
    EXPECT_FALSE(ResultsFile.IsOpenForOutput());
    EXPECT_TRUE(std::filesystem::exists(scratch_.Path() / "results.txt"));
    EXPECT_EQ(Results(), "");
}

}  // namespace
