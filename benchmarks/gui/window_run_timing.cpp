// Times one run through the real main window: from the click on Compute to
// the caption's return to "3x+1", with the given limit text. With
// --help-latency a second thread meanwhile clicks Help every 100 ms (posting
// the mouse events as the window system would) and the time until the About
// window shows is recorded for each click.
//
// usage: window_run_timing LIMIT [--help-latency]

#include "../window_run_report.h"
#include "platform/vcl/application.h"
#include "platform/vcl/qt/widget_peer.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<std::int64_t> clickPostedAt{0};  // ns since the clock's epoch; 0: none pending
std::atomic<bool> runEnded{false};
std::atomic<bool> aboutShowing{false};
std::vector<double> latenciesMs;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// Records when the About window shows and hides it again for the next click;
// tells the clicking thread whether it is showing.
class AboutShownRecorder : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) aboutShowing = true;
        if (event->type() == QEvent::Hide) aboutShowing = false;
        if (event->type() == QEvent::Show && clickPostedAt != 0) {
            // Only clicks answered by the run's pump count; after the run the
            // thread is being joined and nothing is pumped.
            if (!runEnded) latenciesMs.push_back((NowNs() - clickPostedAt) / 1e6);
            clickPostedAt = 0;
            QTimer::singleShot(0, WidgetOf(AboutBox), [] { AboutBox->Hide(); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// Where the clicks land on the Help button, worked out on the GUI thread: the
// clicking thread touches no widget, it only posts events to one.
struct ClickTarget {
    QWidget* button;
    QPointF local;
    QPointF global;
};

ClickTarget HelpButtonCentre() {
    QWidget* help = WidgetOf(Form1->Button2);
    const QPointF centre = help->rect().center();
    return {help, centre, help->mapToGlobal(centre)};
}

void ClickHelpRepeatedly(ClickTarget target) {
    while (!runEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (runEnded || clickPostedAt != 0 || aboutShowing) continue;
        clickPostedAt = NowNs();
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                target.button, new QMouseEvent(type, target.local, target.global, Qt::LeftButton,
                                               Qt::LeftButton, Qt::NoModifier));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_run_timing LIMIT [--help-latency]\n");
        return 2;
    }
    const bool measureHelp = argc > 2 && std::strcmp(argv[2], "--help-latency") == 0;
    TApplication application;
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Form1->Edit1->SetText(argv[1]);
    AboutShownRecorder recorder;
    WidgetOf(AboutBox)->installEventFilter(&recorder);

    Clock::duration took{};
    QTimer::singleShot(200, [&] {
        std::thread helpClicker;
        if (measureHelp) helpClicker = std::thread(ClickHelpRepeatedly, HelpButtonCentre());
        const Clock::time_point start = Clock::now();
        static_cast<QPushButton*>(WidgetOf(Form1->Button1))->click();
        took = Clock::now() - start;
        runEnded = true;
        if (helpClicker.joinable()) helpClicker.join();
        WidgetOf(Form1)->close();
    });
    Application->Run();

    std::printf("caption: %s\nseconds: %.3f\n", Form1->Caption().c_str(),
                std::chrono::duration<double>(took).count());
    PrintPumpShare(Application->PumpState(), took);
    if (measureHelp) PrintHelpLatencies(latenciesMs);
    return 0;
}
