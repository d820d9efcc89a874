#pragma once

#include "platform/vcl/qt/vcl_test_support.h"
#include "support/reference_results.h"
#include "support/scratch_directory.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>

// The program as main() starts it, in a scratch working directory.
class WindowsTest : public ApplicationTest {
protected:
    WindowsTest() {
        Application->CreateForm(Form1);
        Application->CreateForm(AboutBox);
    }

    std::string Results() const { return ReadWholeFile(scratch_.Path() / "results.txt"); }

    // Long enough that the run pumps events many times.
    static constexpr std::int64_t kLongLimit = 300000;

    // Clicks Compute for kLongLimit from the event loop that Run() enters,
    // calls `duringRun` from the run's first event pass, and returns once
    // Run() does.
    void RunWithLongComputation(std::function<void()> duringRun) {
        Form1->Edit1->SetText(std::to_string(kLongLimit));
        QTimer::singleShot(0, [this, duringRun] {
            QTimer::singleShot(0, [this, duringRun] {
                captionDuringRun_ = Form1->Caption();
                duringRun();
            });
            QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
        });
        Application->Run();
    }

    ScratchDirectory scratch_;
    std::string captionDuringRun_;
};
