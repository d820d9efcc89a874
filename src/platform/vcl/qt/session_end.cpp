#include "platform/vcl/qt/session_end.h"

#include "platform/vcl/qt/termination_signals.h"

#include <QGuiApplication>
#include <QSessionManager>

void WatchSessionEnd(QGuiApplication& application, std::function<void()> requestEnd) {
    new TerminationSignals(requestEnd, &application);
    // The manager's later order to quit closes every window, which the main
    // window already answers with the same request.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     [requestEnd](QSessionManager&) { requestEnd(); });
}
