#pragma once

namespace vcl::qt {

// The progress of a long task on the program's entry in the taskbar or dock,
// where the desktop shows one; where it does not, these do nothing. The layer
// decides how often: each call is one message on the bus.
void ShowTaskbarProgress(double fraction);
// Never raises: it is called where a run ends.
void HideTaskbarProgress() noexcept;

}  // namespace vcl::qt
