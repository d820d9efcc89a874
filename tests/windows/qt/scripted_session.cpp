// The program as main() starts and ends it, with a scripted user, for checks
// that need a process of its own: a whole session under a leak checker, or a
// second copy of the tool in the same folder. Each argument is one step,
// taken in order once the event loop runs:
//   compute=TEXT   types TEXT into the limit box and clicks Compute
//   help           clicks Help, then the About window's OK
// after which the main window is closed. Every window that a step opens is
// answered with OK, and what the user saw is printed, one line a step.

#include "platform/vcl/application.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"
#include "windows/desktop_entry.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kComputeStep = "compute=";
constexpr std::string_view kHelpStep = "help";

// Reads and closes, while it exists, every modal window that opens.
class ModalWindowReader {
public:
    ModalWindowReader() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOpenWindow(); });
        timer_.start(5);
    }

    const std::string& Seen() const noexcept { return seen_; }

private:
    void AnswerOpenWindow() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen_ += "; error report \"" + ToUtf8(box->text()) + '"';
            box->button(QMessageBox::Ok)->click();
        } else {
            const auto* label = modal->findChild<QLabel*>();
            seen_ += "; message \"" + (label ? ToUtf8(label->text()) : std::string()) + '"';
            modal->findChild<QPushButton*>()->click();
        }
    }

    QTimer timer_;
    std::string seen_;
};

void Compute(const std::string& limitText) {
    Form1->Edit1->SetText(limitText);
    const ModalWindowReader reader;
    QTest::mouseClick(WidgetOf(Form1->Button1), Qt::LeftButton);
    std::printf("compute %s%s; caption %s\n", limitText.c_str(), reader.Seen().c_str(),
                Form1->Caption().c_str());
}

void Help() {
    QTest::mouseClick(WidgetOf(Form1->Button2), Qt::LeftButton);
    const bool shown = WidgetOf(AboutBox)->isVisible();
    QTest::mouseClick(WidgetOf(AboutBox->OKButton), Qt::LeftButton);
    std::printf("help: About %s, then %s\n", shown ? "shown" : "not shown",
                WidgetOf(AboutBox)->isVisible() ? "still shown" : "hidden");
}

bool IsStep(std::string_view argument) {
    return argument.starts_with(kComputeStep) || argument == kHelpStep;
}

void TakeSteps(const std::vector<std::string>& steps) {
    static_cast<void>(QTest::qWaitForWindowExposed(WidgetOf(Form1)));
    for (const std::string& step : steps) {
        if (step == kHelpStep) {
            Help();
        } else {
            Compute(step.substr(kComputeStep.size()));
        }
        std::fflush(stdout);
    }
    WidgetOf(Form1)->close();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> steps(argv + 1, argv + argc);
    for (const std::string& step : steps) {
        if (!IsStep(step)) {
            std::fprintf(stderr, "usage: scripted_session [compute=TEXT | help]...\n");
            return 2;
        }
    }
    TApplication application;
    Application->Initialize();
    Application->SetDesktopEntry(kDesktopEntry);
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    QTimer::singleShot(0, [&steps] { TakeSteps(steps); });
    Application->Run();
    std::printf("closed\n");
    return 0;
}
