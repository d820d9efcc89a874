#include "windows_test_support.h"

#include <QTest>

#include <string>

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

// The nested click finds another limit in the box: a Compute that started a
// run of its own would write that limit's file, and end with the idle caption.
TEST_F(RunInWindowTest, ComputeDuringARunIsIgnored) {
    int computeClicks = 0;
    const TNotifyEvent compute = Form1->Button1->OnClick;
    Form1->Button1->OnClick = [&](TObject* sender) {
        ++computeClicks;
        compute(sender);
    };
    int clicksBeforeNested = 0;
    std::string captionAfterNested;
    RunWithLongComputation([&] {
        clicksBeforeNested = computeClicks;
        Form1->Edit1->SetText("100");
        QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
        captionAfterNested = Form1->Caption();
        WidgetOf(Form1)->close();
    });
    EXPECT_EQ(clicksBeforeNested, 1);
    EXPECT_EQ(computeClicks, 2) << "the nested click never reached Compute";
    EXPECT_EQ(captionAfterNested, "Calculating...");
    EXPECT_EQ(Form1->Caption(), "3x+1");
    EXPECT_EQ(Results(), ExpectedResultsFile(kLongLimit));
}

}  // namespace
