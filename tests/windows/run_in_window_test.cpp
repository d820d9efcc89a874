#include "windows_test_support.h"

#include <QTest>

namespace {

// Long enough that the run pumps events many times.
constexpr std::int64_t kLongLimit = 300000;

class RunInWindowTest : public WindowsTest {
protected:
    // Starts Run() with a click on Compute for kLongLimit and calls `duringRun`
    // from the run's first event pass.
    void RunWithLongComputation(std::function<void()> duringRun) {
        Form1->Edit1->SetText(std::to_string(kLongLimit));
        QTimer::singleShot(0, [this, duringRun] {
            QTimer::singleShot(0, [this, duringRun] {
                captionDuringRun_ = Form1->Caption();
                duringRun();
            });
            QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        });
        Application->Run();
    }

    std::string captionDuringRun_;
};

TEST_F(RunInWindowTest, ClosingDuringARunLetsItFinishThenTheProgramEnds) {
    bool visibleAfterClose = false;
    RunWithLongComputation([&] {
        Form1->close();
        visibleAfterClose = Form1->isVisible();
    });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(captionDuringRun_, "Calculating...");
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(Form1->Caption(), "3x+1");
    EXPECT_EQ(Results(), ExpectedResults(kLongLimit));
}

TEST_F(RunInWindowTest, ComputeDuringARunIsIgnored) {
    RunWithLongComputation([] {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        Form1->close();
    });
    EXPECT_EQ(captionDuringRun_, "Calculating...");
    EXPECT_EQ(Results(), ExpectedResults(kLongLimit));
}

}  // namespace
