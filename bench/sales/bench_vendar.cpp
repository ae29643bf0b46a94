// A bar-code scan at the counter over 100,000 products: the scan through the
// counter's own path (lookup, checks, item row, labels) against the engine's
// floor, the Firebird client API looking up the same bar code with its
// statement kept prepared. Goal: at most 1.5x. Batches alternate, taking turns
// at going first; the medians of the pairs are reported.

#include "active_window.h"
#include "catalogue.h"
#include "data/unt_mod.h"
#include "pairs.h"
#include "platform/db/client_dataset.h"
#include "platform/ui/test_responder.h"
#include "sales/sale_sql.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "support/bare_fbclient.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdio>

#include <memory>

namespace {

bench::Catalogue& world()
{
    return bench::catalogue();
}

// The counter on screen and active, as the operator has it: the scanner's
// Enter reaches the code field through the window's keys.
struct Counter {
    bench::Catalogue& shop = world(); // the data module before the window
    ui::test::Responder responder;
    TForm_vendaR form;
    int next = 0;
    Counter()
    {
        shell::session().cod_oper = 1;
        shell::settings().vd_pesqavap = QStringLiteral("AV");
        bench::showActive(form, "the counter");
    }
    ~Counter()
    {
        form.limparVenda();
        form.hide();
    }
    // From the scanner's Enter to the item in the sale and on the labels,
    // with what the scan queued for the next turn of the event loop (the
    // grid following the new row, layouts); painting is left to the loop.
    void scan()
    {
        typeCode();
        enter();
    }
    void typeCode() { form.E_CODPROD->setText(bench::barcode(next++)); }
    void enter()
    {
        QTest::keyClick(form.E_CODPROD, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // A sale of 50 items at the most; its first item (the sale's number) is drawn untimed.
    void newSale()
    {
        form.limparVenda();
        scan();
        paint();
    }
    static void paint() { QCoreApplication::processEvents(); }
};

// A scan through the counter's own path, the window painting itself between
// scans, against the bare indexed lookup of the same bar code, kept prepared
// as the counter keeps its statement. The second line leaves the painting
// out (the window never catches up): the screen's own work without it.
void BM_ScanToItem(benchmark::State& state)
{
    Counter counter;
    bench::Bare bare(world().database->params());
    bench::BareStatement lookup(bare, sales::sql::productByBarcode());
    // One sequence of codes for both sides: neither looks up a code whose
    // pages the other has just brought into the engine's cache.
    const auto bareLookup = [&] {
        lookup.set(QStringLiteral("CODBARRA"), bench::barcode(counter.next++));
        benchmark::DoNotOptimize(lookup.openFirst(bare.readTransaction()));
    };
    const auto scan = [&] { counter.scan(); };
    const auto newSale = [&] { counter.newSale(); };
    for (auto _ : state) {
        bench::reportPairs(state, "counter: scan to item (100,000 products)", 1.5, 15, 50,
                           {bareLookup, scan, newSale, &Counter::paint});
        bench::reportPairs(state, "counter: scan to item, no painting between scans", 1.5, 15, 50,
                           {bareLookup, scan, newSale});
        // From the scanner's Enter, the code already typed: what the
        // operator waits for after the beep.
        bench::reportPairs(state, "counter: from the scanner's Enter, no painting", 1.5, 15, 50,
                           {bareLookup, [&] { counter.enter(); }, newSale, {}, {}, [&] { counter.typeCode(); }});
    }
    state.counters["items"] = DM->CDS_VENDASR->recordCount();
    state.counters["messages"] = double(counter.responder.messages().size());
}
BENCHMARK(BM_ScanToItem)->Iterations(1)->Unit(benchmark::kMicrosecond);

// For a profiler: our side only, QN_SCANS scans (none when unset) in sales
// of 50 items, the window painting between them, after the catalogue is
// built: QN_SCANS=20000 perf record --call-graph dwarf bench_vendar
// --benchmark_filter=ScanProfile (QN_PAINT=0: no painting between scans). Under callgrind only the scans are
// instrumented (valgrind --tool=callgrind --instr-atstart=no).
void BM_ScanProfile(benchmark::State& state)
{
    Counter counter;
    const int scans = qEnvironmentVariableIsSet("QN_SCANS") ? qEnvironmentVariableIntValue("QN_SCANS") : 0;
    // QN_PAINT=0: the window never paints between scans, as on the second line.
    const bool paint = qEnvironmentVariable("QN_PAINT") != QLatin1String("0");
    for (auto _ : state) {
        for (int n = 0; n < scans; ++n) {
            if (n % 50 == 0)
                counter.newSale();
            CALLGRIND_START_INSTRUMENTATION;
            counter.scan();
            CALLGRIND_STOP_INSTRUMENTATION;
            if (paint)
                Counter::paint();
        }
    }
    state.counters["scans"] = scans;
}
BENCHMARK(BM_ScanProfile)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first scan of a sale: the lookup, the sale number and the item.
void BM_FirstItemOfSale(benchmark::State& state)
{
    world();
    ui::test::Responder responder;
    shell::session().cod_oper = 1;
    TForm_vendaR form;
    form.show();
    int i = 0;
    for (auto _ : state) {
        form.E_CODPROD->setText(bench::barcode(i++));
        form.E_CODPRODExit();
        state.PauseTiming();
        form.limparVenda();
        state.ResumeTiming();
    }
    form.hide();
}
BENCHMARK(BM_FirstItemOfSale)->Unit(benchmark::kMicrosecond);

// The counter's lookup alone (a quantity already typed: no automatic inclusion).
void BM_ScanLookupOnly(benchmark::State& state)
{
    world();
    ui::test::Responder responder;
    shell::session().cod_oper = 1;
    TForm_vendaR form;
    form.show();
    int i = 0;
    for (auto _ : state) {
        form.E_QUANT->setText(QStringLiteral("1"));
        form.E_CODPROD->setText(bench::barcode(i++));
        form.E_CODPRODExit();
    }
    form.hide();
}
BENCHMARK(BM_ScanLookupOnly)->Unit(benchmark::kMicrosecond);

} // namespace
