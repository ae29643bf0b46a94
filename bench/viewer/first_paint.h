#pragma once
// What a child of bench_viewer prints: once its window is first painted (the
// paint the window system's expose asks for), the monotonic clock and the
// CPU time used so far; then, after a grab that checks the picture, the
// monotonic clock again. In nanoseconds.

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
    std::printf("%lld %lld ", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
}

inline void reportGrabbed()
{
    std::printf("%lld\n", nanoseconds(CLOCK_MONOTONIC));
    std::fflush(stdout);
}

} // namespace bench
