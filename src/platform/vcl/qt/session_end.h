#pragma once

#include <functional>

class QGuiApplication;

// Makes the end of the user's session end the program the way closing its main
// window does, through `requestEnd`: the termination signals that a session or
// a terminal sends, and the session manager's request to save and quit. What
// watches lives as long as `application`.
void WatchSessionEnd(QGuiApplication& application, std::function<void()> requestEnd);
