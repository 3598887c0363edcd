/*
 * Each answer is held in a function-local static, so the processor is queried on the first call;
 * builds for other targets or compilers report false.
 */
#include "platform/rtl/CpuFeatures.h"

bool CpuHasAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

bool CpuHasAvx512()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512vl");
    return avx512;
#else
    return false;
#endif
}
