// A bar-code scan at the counter over 100,000 products: the scan through the
// counter's own path (lookup, checks, item row, labels) against the engine's
// floor, the Firebird client API looking up the same bar code with its
// statement kept prepared. Goal: at most 1.5x. Batches alternate; the medians
// of the pairs are reported.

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

#include <memory>

namespace {

bench::Catalogue& world()
{
    return bench::catalogue();
}

// A scan through the counter's own path against the bare indexed lookup of
// the same bar code, kept prepared as the counter keeps its statement.
void BM_ScanToItem(benchmark::State& state)
{
    world();
    ui::test::Responder responder;
    shell::session().cod_oper = 1;
    shell::settings().vd_pesqavap = QStringLiteral("AV");
    bench::Bare bare(world().database->params());
    bench::BareStatement lookup(bare, sales::sql::productByBarcode());
    TForm_vendaR form;
    form.show();
    int i = 0;
    const auto scan = [&] {
        form.E_CODPROD->setText(bench::barcode(i++));
        form.E_CODPRODExit();
    };
    // A sale of 50 items at the most; its first item (the sale's number) is drawn untimed.
    const auto newSale = [&] {
        form.limparVenda();
        scan();
    };
    for (auto _ : state)
        bench::reportPairs(
            state, "counter: scan to item (100,000 products)", 1.5, 15, 50,
            [&] {
                lookup.set(QStringLiteral("CODBARRA"), bench::barcode(i++));
                benchmark::DoNotOptimize(lookup.openFirst(bare.readTransaction()));
            },
            scan, newSale);
    state.counters["items"] = DM->CDS_VENDASR->recordCount();
    state.counters["messages"] = double(responder.messages().size());
    form.limparVenda();
    form.hide();
}
BENCHMARK(BM_ScanToItem)->Iterations(1)->Unit(benchmark::kMicrosecond);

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
