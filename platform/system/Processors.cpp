/*
 * Counts the processors in the calling thread's affinity mask, falling back on the number online
 * when the mask gives none.
 */
#include "platform/system/Processors.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

int UsableProcessorCount()
{
    // Room for more processors than a fixed cpu_set_t holds, as machines with over 1024 exist.
    const long configured = sysconf(_SC_NPROCESSORS_CONF);
    // sysconf returns -1 when it cannot tell; the floor of 1024 covers that too.
    const int cpuSlots = static_cast<int>(std::max(1024L, configured));
    const std::size_t bytes = CPU_ALLOC_SIZE(cpuSlots);
    const auto free = [](cpu_set_t* set) { CPU_FREE(set); };
    std::unique_ptr<cpu_set_t, decltype(free)> mask(CPU_ALLOC(cpuSlots), free);
    if (mask && sched_getaffinity(0, bytes, mask.get()) == 0) {
        const int count = CPU_COUNT_S(bytes, mask.get());
        if (count > 0) return count;
    }
    return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}
