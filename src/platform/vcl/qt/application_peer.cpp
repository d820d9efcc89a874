#include "platform/vcl/form.h"
#include "platform/vcl/peers.h"
#include "platform/vcl/qt/launcher_entry_progress.h"
#include "platform/vcl/qt/message_dialogs.h"
#include "platform/vcl/qt/qt_application.h"
#include "platform/vcl/qt/session_end.h"
#include "platform/vcl/qt/utf8.h"
#include "platform/vcl/qt/widget_peer.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QScreen>

#include <filesystem>

namespace vcl {

namespace {

class QtApplicationPeer final : public ApplicationPeer {
public:
    explicit QtApplicationPeer(ApplicationEvents events) {
        std::error_code unknown;
        executablePath_ = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
        argv_[0] = executablePath_.data();
        qt_ = std::make_unique<QtApplication>(
            argc_, argv_,
            QtApplication::Callbacks{std::move(events.handleException),
                                     std::move(events.quitRequestTaken)});
        WatchSessionEnd(*qt_, [this] { PostQuitRequest(); });
    }

    std::string ExecutableFileName() const override {
        return ToUtf8(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    }

    std::string LowerCase(std::string_view text) const override {
        return ToUtf8(ToQString(text).toLower());
    }

    TBounds PrimaryScreenBounds() const override {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return {screen.x(), screen.y(), screen.width(), screen.height()};
    }

    // Qt names the program by its desktop entry and its windows' titles.
    void SetTitle(std::string_view) override {}

    // Lets the desktop match the windows to the installed desktop entry (taskbar, dock) and
    // gives them the entry's theme icon; a program that is not installed finds none and shows
    // none.
    void SetDesktopEntry(std::string_view id) override {
        const QString desktopId = ToQString(id);
        QGuiApplication::setDesktopFileName(desktopId);
        QApplication::setWindowIcon(QIcon::fromTheme(desktopId));
    }

    void HandlePendingMessages() override {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    void WaitAndHandleMessages() override {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    void PostQuitRequest() override { qt_->PostQuitRequest(); }

    void ShowProgress(double fraction) override { qt::ShowTaskbarProgress(fraction); }
    void HideProgress() noexcept override { qt::HideTaskbarProgress(); }
    // The task managers that show the bar have no failed state for it.
    void ShowFailure(bool) noexcept override {}

    bool ProgramActive() const noexcept override { return QApplication::activeWindow() != nullptr; }
    // The window manager's demands-attention state on X11 (on Wayland what
    // Qt's plugin offers): the entry is marked until the main window is
    // active again.
    void RequestAttention() noexcept override {
        if (mainWindow_) QApplication::alert(mainWindow_);
    }

    // Desktop sessions under X11 have no way to ask the user at logout.
    void SetBusy(std::string_view) override {}
    void ClearBusy() noexcept override {}

    // Where the desktop asks for a maximized or minimized start, the window manager applies it.
    void ShowMainForm(TForm& form) override {
        mainWindow_ = WidgetOf(&form);
        form.Show();
    }

    void ShowMessageWindow(std::string_view title, std::string_view text) override {
        qt::ShowMessageDialog(title, text);
    }

    void ShowErrorReport(std::string_view title, std::string_view text) override {
        qt::ShowErrorDialog(title, text);
    }

private:
    std::string executablePath_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QtApplication> qt_;
    QPointer<QWidget> mainWindow_;
};

}  // namespace

std::unique_ptr<ApplicationPeer> CreateApplicationPeer(ApplicationEvents events) {
    return std::make_unique<QtApplicationPeer>(std::move(events));
}

}  // namespace vcl
