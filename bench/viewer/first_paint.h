#pragma once
// What a child of bench_viewer prints once its window is painted: the
// monotonic clock and the CPU time it has used so far, in nanoseconds.

#include <cstdio>
#include <ctime>

namespace bench {

inline long long nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

inline void reportPainted()
{
    std::printf("%lld %lld\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
    std::fflush(stdout);
}

} // namespace bench
