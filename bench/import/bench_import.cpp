// Importing 10,000 products from a workbook against a bare loop of prepared
// inserts of the same, already converted, rows. Goal: at most 1.5x.
// And 600,000 products (QN_BENCH_ROWS) streamed from a 30-column workbook,
// in interleaved pairs (QN_BENCH_PAIRS, 3) with a bare loop inserting the
// same rows made in memory: the import's memory must stay bounded (the sheet
// is never held), reported as the growth and the peak of the resident set
// while it runs; the peak must not follow the number of rows.

#include "big_sheet.h"
#include "platform/db/sql_query.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/sheet/row_reader.h"
#include "platform/sheet/workbook.h"
#include "platform/sheet/xlsx_writer.h"
#include "support/project_database.h"
#include "support/test_database.h"
#include "tools/import_layouts.h"
#include "tools/sheet_import.h"

#include "../support/measure.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

// Two workbooks go through the same import path, and each is paired with a bare prepared insert.
// The shared Fixture is built once and holds the database, the small workbook and its rows read
// back and converted, so the small bare loop only binds and executes. Each timed side calls
// empty() first, outside its clock, so both insert into a cleared table. The large case writes its
// own sheet into the Fixture's folder and keeps its own clocks and memory samples, as one pass of
// the benchmark loop holds several pairs.
constexpr int kRows = 10000;

struct Fixture {
    Fixture()
    {
        database = qn::test::projectDatabase();
        const QString path = dir.filePath(QStringLiteral("produtos.xlsx"));
        sheet::XlsxWriter writer(path);
        for (int c = 1; c <= 30; ++c)
            writer.setText(1, c, QStringLiteral("C%1").arg(c));
        // Row 1 holds the titles, so the data rows run from 2 to kRows + 1, which makes exactly
        // kRows of them.
        for (int r = 2; r <= kRows + 1; ++r) {
            writer.setNumber(r, 1, r);
            writer.setText(r, 2, QStringLiteral("PRODUTO %1").arg(r));
            writer.setDate(r, 3, QDate(2026, 1, 1).addDays(r % 300));
            // The value varies with row and column: row 100, column 4 gives 100 % 97 + 0.4 = 3.4.
            for (int c = 4; c <= 21; ++c)
                writer.setNumber(r, c, (r % 97) + c / 10.0);
            writer.setText(r, 5, QStringLiteral("UN"));
            writer.setText(r, 6, QString());
            writer.setText(r, 22, QStringLiteral("A1"));
            writer.setText(r, 23, QStringLiteral("REF%1").arg(r));
            writer.setNumber(r, 24, 1);
            // The row number is padded with zeros to ten digits after the prefix, so row 2 gives
            // 7890000000002, thirteen digits and different in every row.
            writer.setText(r, 25, QStringLiteral("789%1").arg(r, 10, 10, QLatin1Char('0')));
            for (int c = 26; c <= 29; ++c)
                writer.setNumber(r, c, 1.5);
        }
        // The workbook must be finished before the reader below opens the same path.
        writer.close();
        sheetPath = path;
        const tools::ImportLayout& layout = tools::importLayout(tools::ImportTarget::Produtos);
        const auto rows = sheet::RowReader::open(path);
        sheet::SheetRow row;
        while (rows->next(row)) {
            // The title row is no product; letting it through would put one row too many in
            // converted.
            if (row.number < 2)
                continue;
            std::vector<db::Value> values;
            // Values are kept in the order of layout.columns, because the bare loop binds them by
            // position to the statement built from the same layout.
            for (const tools::ImportColumn& column : layout.columns)
                values.push_back(tools::convertCell(row, column));
            converted.push_back(std::move(values));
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

    // Removes its folder when the Fixture is destroyed, so both workbooks last as long as the
    // benchmarks that read them.
    QTemporaryDir dir;
    std::unique_ptr<qn::test::TempDatabase> database;
    QString sheetPath;
    std::vector<std::vector<db::Value>> converted;
};

Fixture& fixture()
{
    // Built on the first call, which each benchmark makes before its loop, so the setup stays out
    // of the measured time.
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
        // The transaction starts after the table is emptied and is committed while the clock runs,
        // so the commit counts as part of the cost.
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

// Runs a whole import from a path: layout, reader, start of the sheet, then the rows. The reader
// handed to importRows is the one readSheetStart has already read from, so the two calls must keep
// this order and share it.
tools::ImportResult importFile(db::Connection& connection, const QString& path,
                               const std::function<bool(const tools::ImportProgress&)>& progress = {})
{
    const tools::ImportLayout& layout = tools::importLayout(tools::ImportTarget::Produtos);
    const auto rows = sheet::RowReader::open(path);
    tools::SheetStart start = tools::readSheetStart(*rows);
    return tools::importRows(connection, layout, start, *rows, progress);
}

void BM_ImportRows(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.empty();
        state.ResumeTiming();
        const tools::ImportResult result = importFile(f.database->connection(), f.sheetPath);
        // A failed import may end early and look fast; the error makes the library report the
        // message instead of a time.
        if (!result.ok)
            state.SkipWithError(result.message.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Both sides get the same fixed number of passes, rather than one the library picks from how fast
// each runs.
BENCHMARK(BM_BarePreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- the big sheet ------------------------------------------------------------

// The same rows the big sheet holds, made in memory and inserted through a
// prepared statement: what storing them costs without any file.
void bareBigInsert(db::Connection& connection, int rows)
{
    const tools::ImportLayout& layout = tools::importLayout(tools::ImportTarget::Produtos);
    db::Transaction transaction(connection);
    db::SqlQuery insert(connection, tools::insertStatement(layout));
    insert.prepare();
    sheet::SheetRow row;
    // Sized once and overwritten for each row; column c sits at index c - 1, so all 30 columns
    // need a place.
    row.cells.resize(30);
    // Same numbering as the sheet, whose row 1 is the titles: the cell values depend on the row
    // number, so starting elsewhere would insert other data.
    for (int r = 2; r <= rows + 1; ++r) {
        for (int c = 1; c <= 30; ++c)
            row.cells[size_t(c - 1)] =
                bench::isTextColumn(c) ? QVariant(bench::productText(r, c)) : QVariant(bench::productNumber(r, c));
        // Cells still pass through convertCell here, so this side pays for making and converting
        // the values but not for reading a workbook.
        for (size_t i = 0; i < layout.columns.size(); ++i)
            insert.setParam(static_cast<int>(i), tools::convertCell(row, layout.columns[i]));
        insert.execute();
    }
    transaction.commit();
}

void BM_BigSheetPairs(benchmark::State& state)
{
    // The default holds only while the variable is unset; one that is set but is not a whole
    // number counts as 0.
    const int rows =
        qEnvironmentVariableIsSet("QN_BENCH_ROWS") ? qEnvironmentVariableIntValue("QN_BENCH_ROWS") : 600000;
    Fixture& f = fixture();
    const QString path = f.dir.filePath(QStringLiteral("grande.xlsx"));
    // Written once before the loop, so making the file is in neither side's time and every pair
    // reads the same one.
    bench::writeProductSheet(path, rows);
    const int pairs = qEnvironmentVariableIsSet("QN_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QN_BENCH_PAIRS") : 3;
    std::vector<double> bare, imported, growth;
    double highest = 0;
    for (auto _ : state) {
        // Bare and import alternate, so a slow drift of the machine touches both sides instead of
        // only the one that ran last.
        for (int pair = 0; pair < pairs; ++pair) {
            f.empty();
            QElapsedTimer clock;
            clock.start();
            bareBigInsert(f.database->connection(), rows);
            bare.push_back(clock.elapsed() / 1000.0);

            f.empty();
            // Taken after the bare run and the emptying, so memory the process already held does
            // not count as growth.
            const double before = bench::residentMegabytes();
            double peak = before;
            clock.restart();
            const tools::ImportResult result =
                importFile(f.database->connection(), path, [&](const tools::ImportProgress& progress) {
                    // Only rows that are multiples of 1000 take a sample, as the sampling runs
                    // inside the timed import. A rise and fall between two samples goes unseen.
                    if (progress.row % 1000 == 0)
                        peak = std::max(peak, bench::residentMegabytes());
                    return true;
                });
            imported.push_back(clock.elapsed() / 1000.0);
            // Never negative, since peak starts at before and can only go up.
            growth.push_back(peak - before);
            highest = std::max(highest, peak);
            if (!result.ok)
                state.SkipWithError(result.message.toStdString().c_str());
        }
    }
    state.counters["rows"] = rows;
    state.counters["file_MB"] = QFileInfo(path).size() / double(1 << 20);
    state.counters["bare_s"] = bench::median(bare);
    state.counters["import_s"] = bench::median(imported);
    // The lower bound on the divisor avoids a division by zero when the bare time rounds to 0 ms.
    state.counters["ratio"] = bench::median(imported) / std::max(bench::median(bare), 1e-9);
    state.counters["rss_growth_MB"] = bench::median(growth);
    // The highest sample over all pairs, unlike the growth, which is a median; one bad pair is
    // enough to raise it.
    state.counters["rss_peak_MB"] = highest;
}

// One iteration, because the pairs are repeated inside it. The time the library prints covers both
// sides and the emptying, so the counters are the figures to read.
BENCHMARK(BM_BigSheetPairs)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
