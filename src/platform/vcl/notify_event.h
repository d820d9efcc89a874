#pragma once

#include "platform/vcl/object.h"

#include <functional>

// An event handler of a form, called with the control that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls `handler` as a window's message handling does: an exception that
// escapes it ends the handler and goes to the application's error report
// right here, before it could unwind through the windowing system's frames.
void CallHandler(const TNotifyEvent& handler, TObject* sender);
