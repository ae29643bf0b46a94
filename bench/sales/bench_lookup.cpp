// The selling screens' product lookup by bar code over 100,000 products,
// alone, against the engine's floor: the same statement kept prepared on the
// Firebird client API, the row decoded into Qt types. Back to back, and with
// the caches disturbed (a few MB of memory written, untimed) between lookups,
// as the screen's own work between two scans leaves them. Goal: as close to
// the floor as it gets (1.1x).
//
// Under callgrind, each side is one function to collect:
//   valgrind --tool=callgrind --toggle-collect='*lookupOurs*' --toggle-collect='*lookupBare*'
//   build/bench/bench_lookup --benchmark_filter=BackToBack

#include "catalogue.h"
#include "pairs.h"
#include "support/bare_fbclient.h"

#include "sales/product_lookup.h"
#include "sales/sale_sql.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Sides {
    bench::Catalogue& catalogue = bench::catalogue();
    bench::Bare bare{catalogue.database->params()};
    bench::BareStatement statement{bare, sales::sql::productByBarcode()};
    sales::ProductLookup lookup{DM->CONEX};
    // One walk through the catalogue for both sides: a product one side has
    // just read would be in the engine's page cache for the other.
    int next = 0;
    Sides()
    {
        // Each side prepared and run once before anything is timed or collected.
        lookup.find(bench::barcode(next++));
        statement.set(QStringLiteral("CODBARRA"), bench::barcode(next++));
        statement.openFirst(bare.readTransaction());
    }
};

[[gnu::noinline]] void lookupOurs(Sides& s)
{
    const auto found = s.lookup.find(bench::barcode(s.next++));
    if (!found)
        std::abort();
    benchmark::DoNotOptimize(found->nome);
}

[[gnu::noinline]] void lookupBare(Sides& s)
{
    s.statement.set(QStringLiteral("CODBARRA"), bench::barcode(s.next++));
    if (!s.statement.openFirst(s.bare.readTransaction()))
        std::abort();
    benchmark::DoNotOptimize(s.statement.value(QStringLiteral("NOME_PROD")));
}

// Writes a few MB, more than the per-core caches hold.
void disturbCaches()
{
    static std::vector<unsigned char> block(8 << 20);
    static unsigned char round = 0;
    ++round;
    for (size_t i = 0; i < block.size(); i += 64)
        block[i] = round;
    benchmark::ClobberMemory();
}

void BM_LookupBackToBack(benchmark::State& state)
{
    Sides s;
    for (auto _ : state)
        bench::reportPairs(
            state, "product lookup by bar code, back to back", 1.1, 21, 200, [&] { lookupBare(s); },
            [&] { lookupOurs(s); });
}
BENCHMARK(BM_LookupBackToBack)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_LookupColdCaches(benchmark::State& state)
{
    Sides s;
    for (auto _ : state)
        bench::reportPairs(state, "product lookup by bar code, caches disturbed between lookups", 1.1, 21, 50,
                           bench::PairSides{.bare = [&] { lookupBare(s); },
                                            .ours = [&] { lookupOurs(s); },
                                            .after = disturbCaches,
                                            .afterBare = disturbCaches});
}
BENCHMARK(BM_LookupColdCaches)->Iterations(1)->Unit(benchmark::kMicrosecond);

} // namespace
