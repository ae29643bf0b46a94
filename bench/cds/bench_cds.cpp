// Client dataset against a bare SqlQuery loop over 100k rows: the cost per row
// of caching, and the first packet shown without reading the rest.

#include "platform/db/client_dataset.h"
#include "platform/db/script.h"
#include "platform/db/sql_query.h"
#include "support/test_database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("SELECT * FROM PRODUTO ORDER BY ID");

qn::test::TempDatabase& database()
{
    static auto db = qn::test::TempDatabase::fromTemplate(QStringLiteral("bench-cds"), [](db::Connection& c) {
        db::executeScript(c, QStringLiteral(R"(
            CREATE TABLE PRODUTO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50),
                                  PRECO NUMERIC(15,2), ESTOQUE DOUBLE PRECISION, CADASTRO DATE);
            SET TERM ^ ;
            EXECUTE BLOCK AS DECLARE I INTEGER = 1;
            BEGIN WHILE (I <= 100000) DO BEGIN
              INSERT INTO PRODUTO VALUES (:I, 'Produto ' || :I, :I / 100.0, :I * 0.5, CURRENT_DATE); I = I + 1;
            END END^
            SET TERM ; ^
        )"));
    });
    return *db;
}

void perRow(benchmark::State& state, int rows)
{
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["ns_per_row"] = benchmark::Counter(double(state.iterations()) * rows * 1e-9,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BareSqlQueryLoop(benchmark::State& state)
{
    auto& c = database().connection();
    db::SqlQuery q(c, kSelect);
    for (auto _ : state) {
        q.open();
        qint64 sum = 0;
        while (!q.eof()) {
            sum += q.field(0).asInt64() + q.field(2).asCurrency();
            benchmark::DoNotOptimize(q.field(1).asString());
            q.next();
        }
        q.close();
        benchmark::DoNotOptimize(sum);
    }
    perRow(state, kRows);
}

void BM_ClientDataSetOpenAll(benchmark::State& state)
{
    auto& c = database().connection();
    for (auto _ : state) {
        db::ClientDataSet ds;
        ds.setConnection(&c);
        ds.setCommandText(kSelect);
        ds.open();
        benchmark::DoNotOptimize(ds.recordCount());
    }
    perRow(state, kRows);
}

void BM_ClientDataSetFirstPacket(benchmark::State& state)
{
    auto& c = database().connection();
    for (auto _ : state) {
        db::ClientDataSet ds;
        ds.setConnection(&c);
        ds.setCommandText(kSelect);
        ds.setPacketRecords(500);
        ds.open();
        benchmark::DoNotOptimize(ds.fieldByName(QStringLiteral("NOME"))->asString());
        if (ds.rowCount() != 500)
            state.SkipWithError("the first packet read more than 500 rows");
    }
}

BENCHMARK(BM_BareSqlQueryLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientDataSetOpenAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientDataSetFirstPacket)->Unit(benchmark::kMillisecond);

} // namespace
