// Importing 10,000 products from a workbook against a bare loop of prepared
// inserts of the same, already converted, rows. Goal: at most 1.5x.

#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/project_database.h"
#include "support/test_database.h"
#include "tools/import_layouts.h"
#include "tools/sheet_import.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

struct Fixture {
    Fixture()
    {
        database = qn::test::projectDatabase();
        const QString path = dir.filePath(QStringLiteral("produtos.xlsx"));
        sheet::XlsxWriter writer(path);
        for (int c = 1; c <= 30; ++c)
            writer.setText(1, c, QStringLiteral("C%1").arg(c));
        for (int r = 2; r <= kRows + 1; ++r) {
            writer.setNumber(r, 1, r);
            writer.setText(r, 2, QStringLiteral("PRODUTO %1").arg(r));
            writer.setDate(r, 3, QDate(2026, 1, 1).addDays(r % 300));
            for (int c = 4; c <= 21; ++c)
                writer.setNumber(r, c, (r % 97) + c / 10.0);
            writer.setText(r, 5, QStringLiteral("UN"));
            writer.setText(r, 6, QString());
            writer.setText(r, 22, QStringLiteral("A1"));
            writer.setText(r, 23, QStringLiteral("REF%1").arg(r));
            writer.setNumber(r, 24, 1);
            writer.setText(r, 25, QStringLiteral("789%1").arg(r, 10, 10, QLatin1Char('0')));
            for (int c = 26; c <= 29; ++c)
                writer.setNumber(r, c, 1.5);
        }
        writer.close();
        book = sheet::Workbook::open(path);
        const tools::ImportLayout& layout = tools::importLayout(tools::ImportTarget::Produtos);
        for (int r = 2; r <= book.lastRow(); ++r) {
            std::vector<db::Value> row;
            for (const tools::ImportColumn& column : layout.columns)
                row.push_back(tools::convertCell(book, r, column));
            converted.push_back(std::move(row));
        }
    }
    // Empties the table and reads it once, so the old versions are collected
    // here and not during the timed inserts.
    void empty()
    {
        db::SqlQuery(database->connection(), QStringLiteral("DELETE FROM PRODUTOS")).execute();
        db::SqlQuery count(database->connection(), QStringLiteral("SELECT COUNT(*) FROM PRODUTOS"));
        count.open();
    }

    QTemporaryDir dir;
    std::unique_ptr<qn::test::TempDatabase> database;
    sheet::Workbook book;
    std::vector<std::vector<db::Value>> converted;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_BarePreparedInserts(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString sql = tools::insertStatement(tools::importLayout(tools::ImportTarget::Produtos));
    for (auto _ : state) {
        state.PauseTiming();
        f.empty();
        state.ResumeTiming();
        db::Transaction transaction(f.database->connection());
        db::SqlQuery insert(f.database->connection(), sql);
        insert.prepare();
        for (const auto& row : f.converted) {
            for (size_t i = 0; i < row.size(); ++i)
                insert.setParam(static_cast<int>(i), row[i]);
            insert.execute();
        }
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportRows(benchmark::State& state)
{
    Fixture& f = fixture();
    const tools::ImportLayout& layout = tools::importLayout(tools::ImportTarget::Produtos);
    for (auto _ : state) {
        state.PauseTiming();
        f.empty();
        state.ResumeTiming();
        const tools::ImportResult result = tools::importRows(f.database->connection(), layout, f.book);
        if (!result.ok)
            state.SkipWithError(result.message.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_BarePreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
