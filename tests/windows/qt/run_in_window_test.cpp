#include "windows_test_support.h"

#include <QTest>

namespace {

using RunInWindowTest = WindowsTest;

TEST_F(RunInWindowTest, ClosingDuringARunLetsItFinishThenTheProgramEnds) {
    bool visibleAfterClose = false;
    RunWithLongComputation([&] {
        WidgetOf(Form1)->close();
        visibleAfterClose = WidgetOf(Form1)->isVisible();
    });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(captionDuringRun_, "Calculating...");
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(Form1->Caption(), "3x+1");
    EXPECT_EQ(Results(), ExpectedResultsFile(kLongLimit));
}

TEST_F(RunInWindowTest, ComputeDuringARunIsIgnored) {
    RunWithLongComputation([] {
        QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
        WidgetOf(Form1)->close();
    });
    EXPECT_EQ(captionDuringRun_, "Calculating...");
    EXPECT_EQ(Results(), ExpectedResultsFile(kLongLimit));
}

}  // namespace
