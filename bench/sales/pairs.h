#pragma once
// Batches of the bare side and ours, alternating: the per-unit medians of
// each side and the median of the pairs' ratios, as Google Benchmark counters
// and one printed line.

#include "support/bare_client.h"
#include "support/measure.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double micros(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// `before`, untimed, readies each batch of ours.
inline void reportPairs(benchmark::State& state, const char* name, double goal, int pairs, int perBatch,
                        const std::function<void()>& bare, const std::function<void()>& ours,
                        const std::function<void()>& before = {})
{
    std::vector<double> bares, oursTimes, ratios;
    for (int p = 0; p <= pairs; ++p) {
        const double b = micros([&] {
            for (int i = 0; i < perBatch; ++i)
                bare();
        });
        if (before)
            before();
        const double o = micros([&] {
            for (int i = 0; i < perBatch; ++i)
                ours();
        });
        if (p == 0)
            continue; // warm-up
        bares.push_back(b / perBatch);
        oursTimes.push_back(o / perBatch);
        ratios.push_back(o / b);
    }
    const PairMedians m{median(oursTimes) / 1000, median(bares) / 1000, median(ratios)};
    reportRatio(name, m, goal);
    state.counters["bare_us"] = m.b * 1000;
    state.counters["ours_us"] = m.a * 1000;
    state.counters["ratio"] = m.ratio;
}

} // namespace bench
