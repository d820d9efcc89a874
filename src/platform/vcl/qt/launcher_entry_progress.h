#pragma once

#include <chrono>
#include <functional>

namespace vcl::qt {

// The progress of a long task on the program's entry in the taskbar or dock,
// where the desktop shows one; where it does not, these do nothing.
//
// From ShowTaskbarProgress() on, `fraction` (0 to 1) is read at the message
// pump's periodic passes and published at most about ten times a second, so
// that the task itself never pays for it; HideTaskbarProgress() takes the bar
// away again.
void ShowTaskbarProgress(std::function<double()> fraction);
// Never raises: it is called where a run ends.
void HideTaskbarProgress() noexcept;

// The pump's periodic pass, at `now`.
void PublishTaskbarProgress(std::chrono::steady_clock::time_point now);

}  // namespace vcl::qt
