// The customer register over 100,000 customers: showing the window (first
// rows only), finding a far code, and a customer list on a prefix.

#include "customer_world.h"
#include "platform/db/client_dataset.h"
#include "registers/customers/customer_sql.h"
#include "registers/customers/unt_cliente.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

using bench::kCustomers;

// Times the customer register through the shared data module DM. Each benchmark calls this before
// its loop, so preparing the customers is not timed. Those that work on CDS_CLIENTE close it
// before opening, so a pass starts without the rows an earlier one had read.
void world()
{
    bench::customerWorld();
}

void BM_ShowRegister(benchmark::State& state)
{
    world();
    TForm_cliente form;
    for (auto _ : state) {
        DM->CDS_CLIENTE->close();
        DM->CDS_CLIENTE->open();
        form.show();
        // show() alone leaves painting to the event loop, so the events must run before the window
        // is hidden.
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
    // Asks through the connection, not the open dataset; rows_read afterwards shows how many rows
    // CDS_CLIENTE holds.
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
        // The statement is built inside the loop, so its cost is timed with the query.
        customers::openWith(rows,
                            customers::customerList({customers::ListField::Cidade, customers::ListMatch::StartsWith,
                                                     QStringLiteral("sao")}));
        benchmark::DoNotOptimize(rows.recordCount());
    }
}
BENCHMARK(BM_CustomerListStartsWith)->Unit(benchmark::kMillisecond);

} // namespace
