/*
 * Runs an event handler if one is set; calling an empty std::function would throw.
 */
#include "platform/vcl/notify_event.h"

#include "platform/vcl/application.h"

void CallHandler(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (...) {
        Application->HandleException();
    }
}
