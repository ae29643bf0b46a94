// The product search by name over 100,000 products: the window's dataset
// (first packet of 5000 rows, as the grid shows it) against the bare
// procedure call reading the same rows, and the window's whole search (first
// packet and the database's count) against the bare call reading every row.
// Goal: the window's dataset at most 1.2x the bare call.

#include "platform/db/client_dataset.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "registers/products/product_search_sql.h"
#include "support/project_database.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

constexpr int kProducts = 100000;
constexpr int kPacket = 5000;
const QString kPattern = QStringLiteral("PRODUTO");

qn::test::TempDatabase& database()
{
    static auto db = [] {
        auto made = qn::test::projectDatabase();
        db::SqlQuery supplier(made->connection(),
                              QStringLiteral("INSERT INTO FORNECEDOR (NOME_FOR, NOME_FAN) VALUES ('DISTRIBUIDORA "
                                             "CENTRAL', 'CENTRAL') RETURNING AUTCOD_FOR"));
        supplier.execute();
        const int supplierCode = supplier.field(0).asInt();
        db::Transaction transaction(made->connection());
        db::SqlQuery fill(
            made->connection(),
            QStringLiteral(
                "INSERT INTO PRODUTOS (NOME_PROD, CODFOR_PROD, REF_PROD, ESTOQ_PROD, PV_PRAZO_PROD, PV_VISTA_PROD, "
                "CUST_PROD) VALUES (:N, :F, :R, :E, :P, :V, 5)"));
        for (int i = 0; i < kProducts; ++i) {
            fill.setString(QStringLiteral("N"), QStringLiteral("PRODUTO %1 AÇÚCAR D'ÁGUA").arg(i, 6, 10, QChar(u'0')));
            fill.setInt(QStringLiteral("F"), supplierCode);
            fill.setString(QStringLiteral("R"), QStringLiteral("R%1").arg(i));
            fill.setDouble(QStringLiteral("E"), i % 50);
            fill.setDouble(QStringLiteral("P"), 10 + i % 7);
            fill.setDouble(QStringLiteral("V"), 9 + i % 7);
            fill.execute();
        }
        transaction.commit();
        return made;
    }();
    return *db;
}

const product_search::Statement& nameSearch()
{
    static const product_search::Statement statement = product_search::typedSearch(product_search::Mode::Name);
    return statement;
}

qint64 readRow(const db::SqlQuery& q)
{
    return q.field(0).asInt64() + q.field(1).asString().size();
}

// What the window does for the grid: open the list (first packet only).
void BM_WindowDataSetFirstPacket(benchmark::State& state)
{
    db::Connection& connection = database().connection();
    for (auto _ : state) {
        db::ClientDataSet rows;
        rows.setConnection(&connection);
        rows.setPacketRecords(kPacket);
        rows.setReadOnly(true);
        rows.setCommandText(nameSearch().select);
        rows.setParam(QStringLiteral("PESQUISA"), kPattern);
        rows.open();
        benchmark::DoNotOptimize(rows.rowCount());
    }
}

// The bare procedure call reading the same first rows.
void BM_BareProcedureFirstPacket(benchmark::State& state)
{
    db::Connection& connection = database().connection();
    for (auto _ : state) {
        db::SqlQuery q(connection, nameSearch().select);
        q.setString(QStringLiteral("PESQUISA"), kPattern);
        qint64 sum = 0;
        int n = 0;
        for (q.open(); !q.eof() && n < kPacket; q.next(), ++n)
            sum += readRow(q);
        benchmark::DoNotOptimize(sum);
    }
}

// The window's whole search: the first packet and the count for "Total de Itens:".
void BM_WindowSearchWithCount(benchmark::State& state)
{
    db::Connection& connection = database().connection();
    for (auto _ : state) {
        db::ClientDataSet rows;
        rows.setConnection(&connection);
        rows.setPacketRecords(kPacket);
        rows.setReadOnly(true);
        rows.setCommandText(nameSearch().select);
        rows.setParam(QStringLiteral("PESQUISA"), kPattern);
        rows.open();
        db::SqlQuery count(connection, nameSearch().count);
        count.setString(QStringLiteral("PESQUISA"), kPattern);
        count.open();
        benchmark::DoNotOptimize(count.field(0).asInt64() + rows.rowCount());
    }
}

// The bare procedure call reading every row.
void BM_BareProcedureAllRows(benchmark::State& state)
{
    db::Connection& connection = database().connection();
    for (auto _ : state) {
        db::SqlQuery q(connection, nameSearch().select);
        q.setString(QStringLiteral("PESQUISA"), kPattern);
        qint64 sum = 0;
        for (q.open(); !q.eof(); q.next())
            sum += readRow(q);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_WindowDataSetFirstPacket)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareProcedureFirstPacket)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WindowSearchWithCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareProcedureAllRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
