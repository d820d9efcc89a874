/*
 * Counts the cores in the calling thread's affinity mask, or gives 0 when the mask cannot be read.
 */
#include "mpi/core_binding.h"

#include <sched.h>

unsigned CoresAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    return static_cast<unsigned>(CPU_COUNT(&allowed));
}
