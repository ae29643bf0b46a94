#pragma once
// Batches of the bare side and ours in pairs that take turns at going first:
// the per-unit medians of each side and the median of the pairs' ratios, as
// Google Benchmark counters and one printed line. With QN_BENCH_PROFILE=n,
// only our side runs, n batches, for a profiler (QN_BENCH_SIDE=bare: only
// the bare side).

#include "support/bare_client.h"
#include "support/measure.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline double micros(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

struct PairSides {
    std::function<void()> bare;
    std::function<void()> ours;
    std::function<void()> before = {}; // untimed, readies each batch of ours
    std::function<void()> after = {}; // untimed, follows each unit of ours (the event loop painting)
    std::function<void()> afterBare = {}; // untimed, follows each unit of the bare side
    std::function<void()> beforeUnit = {}; // untimed, readies each unit of ours (a code typed before its Enter)
};

inline void reportPairs(benchmark::State& state, const char* name, double goal, int pairs, int perBatch,
                        const PairSides& s)
{
    // A batch of one side: timed whole, or unit by unit when something
    // untimed follows each unit.
    const auto batch = [&](const std::function<void()>& unit, const std::function<void()>& before,
                           const std::function<void()>& after) {
        if (!before && !after)
            return micros([&] {
                for (int i = 0; i < perBatch; ++i)
                    unit();
            });
        double total = 0;
        for (int i = 0; i < perBatch; ++i) {
            if (before)
                before();
            total += micros(unit);
            if (after)
                after();
        }
        return total;
    };
    const auto bareBatch = [&] { return batch(s.bare, {}, s.afterBare); };
    const auto oursBatch = [&] {
        if (s.before)
            s.before();
        return batch(s.ours, s.beforeUnit, s.after);
    };
    if (const int batches = qEnvironmentVariableIntValue("QN_BENCH_PROFILE"); batches > 0) {
        const bool bare = qEnvironmentVariable("QN_BENCH_SIDE") == QLatin1String("bare");
        double spent = 0;
        for (int p = 0; p < batches; ++p)
            spent += bare ? bareBatch() : oursBatch();
        std::printf("%s: %s only, %d x %d in %.0f ms (%.3f ms each)\n", name, bare ? "bare" : "ours", batches, perBatch,
                    spent / 1000, spent / 1000 / (double(batches) * perBatch));
        state.counters[bare ? "bare_us" : "ours_us"] = spent / (double(batches) * perBatch);
        return;
    }
    // Per unit, in milliseconds; the first pair warms both sides up.
    PairMedians m = interleavedFigures(
        pairs, [&] { return oursBatch() / perBatch / 1000; }, [&] { return bareBatch() / perBatch / 1000; });
    reportRatio(name, m, goal);
    state.counters["bare_us"] = m.b * 1000;
    state.counters["ours_us"] = m.a * 1000;
    state.counters["ratio"] = m.ratio;
}

inline void reportPairs(benchmark::State& state, const char* name, double goal, int pairs, int perBatch,
                        const std::function<void()>& bare, const std::function<void()>& ours,
                        const std::function<void()>& before = {})
{
    reportPairs(state, name, goal, pairs, perBatch, PairSides{bare, ours, before});
}

} // namespace bench
