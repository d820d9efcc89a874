#pragma once

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

// Root writes through permission bits, and the tests run as root in CI. So a
// refusal that rests on the bits is tried by a forked child that first gives
// up root for the user "nobody".
inline constexpr uid_t kNobody = 65534;

// True when this process no longer runs as root (or never did).
inline bool DropRootForNobody() {
    return geteuid() != 0 ||
           (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
            setresuid(kNobody, kNobody, kNobody) == 0);
}
