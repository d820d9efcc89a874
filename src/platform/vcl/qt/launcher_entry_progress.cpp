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

void SendUpdate(const QVariantMap& properties) {
    static const bool busExists = SessionBusExists();
    if (!busExists) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    const QString desktopId = QGuiApplication::desktopFileName();
    QDBusMessage update = QDBusMessage::createSignal(
        "/" + QString(desktopId).replace('.', '/'),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    update << "application://" + desktopId + ".desktop" << properties;
    bus.send(update);
}

}  // namespace

void ShowTaskbarProgress(double fraction) {
    SendUpdate(
        {{QStringLiteral("progress-visible"), true}, {QStringLiteral("progress"), fraction}});
}

void HideTaskbarProgress() {
    SendUpdate({{QStringLiteral("progress-visible"), false}});
}

}  // namespace vcl::qt
