#pragma once

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

// Out-of-memory tests shrink a child process's address space to 1 GiB, so
// that the largest table (2 GiB) cannot be had on any machine. Windows' one
// counterpart, a job object's memory limit, is not enforced under Wine,
// where the Windows tests run.
#if defined(_WIN32)
inline constexpr bool kCanLimitAddressSpace = false;
inline void LimitAddressSpaceToOneGibibyte() {}
#else
inline constexpr bool kCanLimitAddressSpace = true;
inline void LimitAddressSpaceToOneGibibyte() {
    const rlimit limit{1u << 30, 1u << 30};
    setrlimit(RLIMIT_AS, &limit);
}
#endif
