/*
 * Tests this process's own standard error first, then the parent's, reopened through /proc.
 */
#include "mpi/launcher_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

bool MessagesReachTerminal() {
    if (::isatty(STDERR_FILENO) == 1) return true;
    const std::string launcherErrors = "/proc/" + std::to_string(::getppid()) + "/fd/2";
    // O_NOCTTY keeps a terminal opened here from becoming this process's controlling one. A parent
    // whose descriptor cannot be opened counts as having no terminal.
    const int descriptor = ::open(launcherErrors.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const bool terminal = ::isatty(descriptor) == 1;
    ::close(descriptor);
    return terminal;
}
