#include "platform/vcl/application.h"

#include "platform/rtl/exceptions.h"
#include "platform/vcl/application_title.h"
#include "platform/vcl/error_report.h"
#include "platform/vcl/form.h"
#include "platform/vcl/qt/session_end.h"
#include "platform/vcl/qt_application.h"
#include "platform/vcl/utf8.h"

#include <QEventLoop>
#include <QIcon>

#include <filesystem>
#include <new>

TApplication* Application = nullptr;

namespace {

// Lets the desktop match the windows to the installed desktop entry (taskbar, dock) and gives
// them the entry's theme icon; a program that is not installed finds none and shows none.
void IdentifyToDesktop() {
    const QString desktopId = QStringLiteral("org.example.Collatz");
    QGuiApplication::setDesktopFileName(desktopId);
    QApplication::setWindowIcon(QIcon::fromTheme(desktopId));
}

}  // namespace

TApplication::TApplication() {
    Application = this;
}

TApplication::~TApplication() {
    if (qt_) {
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    }
    while (!forms_.empty()) forms_.pop_back();
    mainForm_ = nullptr;
    qt_.reset();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    std::error_code unknown;
    executablePath_ = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
    qtArgv_[0] = executablePath_.data();
    qt_ = std::make_unique<QtApplication>(
        qtArgc_, qtArgv_,
        QtApplication::Callbacks{[this] { HandleException(); }, [this] { terminated_ = true; }});
    title_ = ToUtf8(ApplicationTitleFromPath(QCoreApplication::applicationFilePath()));
    IdentifyToDesktop();
    WatchSessionEnd(*qt_, [this] { Terminate(); });
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!mainForm_) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    while (!terminated_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void TApplication::Terminate() {
    qt_->PostQuitRequest();
}

void TApplication::HandleException() {
    try {
        throw;
    } catch (const Exception& e) {
        ShowErrorReport(e.Message());
    } catch (const std::bad_alloc&) {
        ShowErrorReport(EOutOfMemory().Message());
    } catch (const std::exception& e) {
        ShowErrorReport(e.what());
    } catch (...) {
        ShowErrorReport("Unknown exception");
    }
}
