// Taskbar progress over D-Bus: the com.canonical.Unity.LauncherEntry "Update"
// signal on the session bus, which KDE Plasma's task manager and the common
// docks show as a bar on the entry of the desktop file that it names.

#include "platform/vcl/qt/launcher_entry_progress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QVariantMap>

#include <cstdio>
#include <exception>

namespace vcl::qt {

namespace {

// Without a bus address in the environment and without the usual per-user
// socket, libdbus would try to launch a bus of its own: too much for a
// program that merely offers its progress, and a delay.
bool SessionBusExists() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDirectory.isEmpty() && QFileInfo::exists(runtimeDirectory + "/bus");
}

void SendUpdate(bool visible, double fraction) {
    static const bool busExists = SessionBusExists();
    if (!busExists) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QVariantMap properties{{QStringLiteral("progress-visible"), visible}};
    if (visible) properties.insert(QStringLiteral("progress"), fraction);
    const QString desktopId = QGuiApplication::desktopFileName();
    QDBusMessage update = QDBusMessage::createSignal(
        "/" + QString(desktopId).replace('.', '/'),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    update << "application://" + desktopId + ".desktop" << properties;
    bus.send(update);
}

// The bar is taken away at the end of a run, where nothing may escape: an
// update that cannot be built or sent (memory ran out) is left out, and said.
void SendUpdateOrSayWhyNot(bool visible, double fraction) noexcept {
    try {
        SendUpdate(visible, fraction);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "collatz: taskbar progress not sent: %s\n", failure.what());
    }
}

}  // namespace

void ShowTaskbarProgress(double fraction) {
    SendUpdate(true, fraction);
}

void HideTaskbarProgress() noexcept {
    SendUpdateOrSayWhyNot(false, 0);
}

}  // namespace vcl::qt
