// A bar-code scan at the counter over 100,000 products: the scan through the
// counter's own path (lookup, checks, item row) against the bare indexed
// lookup of the same bar code. Goal: a scan within a sale at most 1.3x the bare
// lookup.

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "platform/ui/test_responder.h"
#include "sales/sale_sql.h"
#include "sales/unt_vendar.h"
#include "shell/session.h"
#include "shell/system_settings.h"
#include "support/project_database.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

namespace {

constexpr int kProducts = 100000;

struct World {
    std::unique_ptr<qn::test::TempDatabase> database = qn::test::projectDatabase();
    TDM dm;
    World()
    {
        DM = &dm;
        dm.CONEX.open(database->params());
        db::executeScript(dm.CONEX, QStringLiteral(R"(
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 100000) DO BEGIN
              INSERT INTO PRODUTOS (COD_PROD, NOME_PROD, UND_PROD, CODBARRA_PROD, ESTOQ_PROD, PV_VISTA_PROD,
                                    PV_PRAZO_PROD, USAR_PROD, USA_GRADE, USA_COMPOSI_PROD)
              VALUES (:I, 'PRODUTO ' || :I, 'UN', '789' || LPAD(:I, 10, '0'), 1000000, 9.9, 10.9, 'S', 'N', 'N');
              I = I + 1;
            END END^
            SET TERM ; ^
        )"));
    }
};

World& world()
{
    static World w;
    return w;
}

QString barcode(int i)
{
    return QStringLiteral("789") + QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
}

void BM_BareBarcodeLookup(benchmark::State& state)
{
    world();
    int i = 0;
    for (auto _ : state) {
        db::SqlQuery q(DM->CONEX, sales::sql::productByBarcode());
        q.setString(QStringLiteral("CODBARRA"), barcode(1 + (i++ * 7919) % kProducts));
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
        form.E_CODPROD->setText(barcode(1 + (i++ * 7919) % kProducts));
        form.E_CODPRODExit();
        if (DM->CDS_VENDASR->recordCount() >= 60) { // a long sale, then the next one
            state.PauseTiming();
            form.limparVenda();
            // The first item draws the sale number (a generator and its commit):
            // once per sale, measured apart below.
            form.E_CODPROD->setText(barcode(1 + (i++ * 7919) % kProducts));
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
        form.E_CODPROD->setText(barcode(1 + (i++ * 7919) % kProducts));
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
        form.E_CODPROD->setText(barcode(1 + (i++ * 7919) % kProducts));
        form.E_CODPRODExit();
    }
    form.hide();
}
BENCHMARK(BM_ScanLookupOnly)->Unit(benchmark::kMicrosecond);

} // namespace
