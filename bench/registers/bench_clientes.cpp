// The customer register over 100,000 customers: showing the window (first
// rows only), finding a far code, and a customer list on a prefix.

#include "data/unt_mod.h"
#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/unt_cliente.h"
#include "support/project_database.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

constexpr int kCustomers = 100000;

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
              INSERT INTO CLIENTES (COD_CLI, NOME_CLI, TIPO_CLI, ATIVO_CLI, CIDADE_CLI, ESTADO_CLI, LIMITECRED_CLI)
              VALUES (:I, 'CLIENTE ' || :I, 'F', 'S', IIF(MOD(:I, 7) = 0, 'SAO PAULO', 'CAMPINAS'), 'SP', :I);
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

void BM_ShowRegister(benchmark::State& state)
{
    world();
    TForm_cliente form;
    for (auto _ : state) {
        DM->CDS_CLIENTE->close();
        DM->CDS_CLIENTE->open();
        form.show();
        QApplication::processEvents();
        form.hide();
    }
    state.counters["rows_read"] = DM->CDS_CLIENTE->rowCount();
}
BENCHMARK(BM_ShowRegister)->Unit(benchmark::kMillisecond);

void BM_FindFarCode(benchmark::State& state)
{
    world();
    for (auto _ : state) {
        DM->CDS_CLIENTE->close();
        DM->CDS_CLIENTE->open();
        benchmark::DoNotOptimize(DM->CDS_CLIENTE->locate(QStringLiteral("COD_CLI"), kCustomers - 1));
    }
}
BENCHMARK(BM_FindFarCode)->Unit(benchmark::kMillisecond);

void BM_FindMissingCode(benchmark::State& state)
{
    world();
    TForm_cliente form;
    DM->CDS_CLIENTE->close();
    DM->CDS_CLIENTE->open();
    for (auto _ : state)
        benchmark::DoNotOptimize(customers::customerExists(DM->CONEX, kCustomers + 5));
    state.counters["rows_read"] = DM->CDS_CLIENTE->rowCount();
}
BENCHMARK(BM_FindMissingCode)->Unit(benchmark::kMillisecond);

void BM_CustomerListStartsWith(benchmark::State& state)
{
    world();
    db::ClientDataSet rows;
    rows.setConnection(&DM->CONEX);
    rows.setPacketRecords(-1);
    for (auto _ : state) {
        customers::openWith(rows,
                            customers::customerList({customers::ListField::Cidade, customers::ListMatch::StartsWith,
                                                     QStringLiteral("sao")}));
        benchmark::DoNotOptimize(rows.recordCount());
    }
}
BENCHMARK(BM_CustomerListStartsWith)->Unit(benchmark::kMillisecond);

} // namespace
