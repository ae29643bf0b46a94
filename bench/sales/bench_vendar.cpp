// A bar-code scan at the counter over 100,000 products: the scan through the
// counter's own path (lookup, checks, item row) against the bare indexed
// lookup of the same bar code. Goal: a scan within a sale at most 1.3x the bare
// lookup.

#include "catalogue.h"
#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "sales/sale_sql.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

namespace {

bench::Catalogue& world()
{
    return bench::catalogue();
}

void BM_BareBarcodeLookup(benchmark::State& state)
{
    world();
    int i = 0;
    for (auto _ : state) {
        db::SqlQuery q(DM->CONEX, sales::sql::productByBarcode());
        q.setString(QStringLiteral("CODBARRA"), bench::barcode(i++));
        q.open();
        benchmark::DoNotOptimize(q.field(QStringLiteral("NOME_PROD")).asString());
    }
}
BENCHMARK(BM_BareBarcodeLookup)->Unit(benchmark::kMicrosecond);

void BM_ScanToItem(benchmark::State& state)
{
    world();
    ui::test::Responder responder;
    shell::session().cod_oper = 1;
    shell::settings().vd_pesqavap = QStringLiteral("AV");
    TForm_vendaR form;
    form.show();
    int i = 0;
    for (auto _ : state) {
        form.E_CODPROD->setText(bench::barcode(i++));
        form.E_CODPRODExit();
        if (DM->CDS_VENDASR->recordCount() >= 60) { // a long sale, then the next one
            state.PauseTiming();
            form.limparVenda();
            // The first item draws the sale number (a generator and its commit):
            // once per sale, measured apart below.
            form.E_CODPROD->setText(bench::barcode(i++));
            form.E_CODPRODExit();
            state.ResumeTiming();
        }
    }
    state.counters["messages"] = responder.messages().size();
    form.limparVenda();
    form.hide();
}
BENCHMARK(BM_ScanToItem)->Unit(benchmark::kMicrosecond);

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
