// Prepares a 1,000-page list (40,000 rows, 40 per page), saves it as .qrp
// and exports it as PDF. Reports time per page and the memory the prepared
// pages take: the rows are read where they are, never copied.

#include "platform/report/memory_source.h"
#include "platform/report/printing.h"
#include "platform/report/qrp_file.h"
#include "platform/report/report.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kRows = 40000;

double residentMb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double heapInUseKb()
{
    return double(mallinfo2().uordblks) / 1024.0;
}

report::MemorySource& rows(int count = kRows)
{
    static std::map<int, report::MemorySource> sources;
    auto found = sources.find(count);
    if (found != sources.end())
        return found->second;
    return sources
        .emplace(count,
                 [count] {
                     report::MemorySource s({"COD", "NOME", "VALOR", "DATA"});
                     for (int i = 1; i <= count; ++i)
                         s.addRow({i, QStringLiteral("PRODUTO DE TESTE %1").arg(i), i * 1.25,
                                   QDate(2024, 1, 1).addDays(i % 365)});
                     return s;
                 }())
        .first->second;
}

void buildList(report::Report& r, int rowCount = kRows)
{
    using namespace report;
    r.setDataSource(&rows(rowCount));
    r.page().setMargins(10, 10, 10, 10);
    auto& header = r.addBand(BandType::PageHeader, 20);
    header.addLabel("EMPRESA", "LOJA DE TESTE", {0, 0, 120, 6});
    header.addSystemData("EMISSAO", SystemDataKind::Date, {150, 0, 40, 5}, "Emissão:");
    auto& detail = r.addBand(BandType::Detail, 6);
    detail.addDataText("COD", "COD", {0, 0, 20, 5}).setMask("#00000");
    detail.addDataText("NOME", "NOME", {22, 0, 90, 5});
    detail.addDataText("DATA", "DATA", {115, 0, 25, 5});
    auto& value = detail.addDataText("VALOR", "VALOR", {145, 0, 40, 5});
    value.setMask("#,##0.00");
    value.setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& footer = r.addBand(BandType::PageFooter, 15);
    footer.addSystemData("PAG", SystemDataKind::PageNumberOfCount, {150, 5, 40, 5}, "Pág.:");
    r.addBand(BandType::Summary, 8).addExpression("TOTAL", "SUM(VALOR)", {145, 0, 40, 5}).setMask("R$ #,##0.00");
}

void BM_PrepareAndSaveQrp(benchmark::State& state)
{
    QTemporaryDir dir;
    report::Report r("Lista");
    buildList(r);
    rows(); // the data exists before measuring
    const double before = residentMb();
    int pages = 0;
    qint64 fileSize = 0;
    QElapsedTimer clock;
    qint64 elapsedMs = 0;
    for (auto _ : state) {
        clock.start();
        auto prepared = r.prepare();
        pages = prepared->pageCount();
        report::saveReport(*prepared, dir.filePath("lista.qrp"));
        fileSize = QFile(dir.filePath("lista.qrp")).size();
        elapsedMs += clock.elapsed();
        state.counters["peak_growth_mb"] = residentMb() - before;
    }
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] = double(elapsedMs) / double(state.iterations()) / pages;
    state.counters["qrp_kb"] = double(fileSize) / 1024;
}
BENCHMARK(BM_PrepareAndSaveQrp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    report::Report r("Lista");
    buildList(r);
    auto prepared = r.prepare();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        report::exportPdf(*prepared, dir.filePath("lista.pdf"));
    state.counters["pages"] = prepared->pageCount();
    state.counters["ms_per_page"] = double(clock.elapsed()) / double(state.iterations()) / prepared->pageCount();
}
// Heap held by a prepared report while it is alive, per page: the slope
// between a 250-page and a 1,000-page run of the same list.
void BM_PreparedMemory(benchmark::State& state)
{
    auto held = [](int rowCount, int* pages) {
        report::Report r("Lista");
        buildList(r, rowCount);
        rows(rowCount);
        malloc_trim(0);
        const double before = heapInUseKb();
        auto prepared = r.prepare();
        *pages = prepared->pageCount();
        return heapInUseKb() - before;
    };
    int small = 0, large = 0;
    double smallKb = 0, largeKb = 0;
    for (auto _ : state) {
        smallKb = held(kRows / 4, &small);
        largeKb = held(kRows, &large);
    }
    state.counters["kb_250_pages"] = smallKb;
    state.counters["kb_1000_pages"] = largeKb;
    state.counters["kb_per_page"] = (largeKb - smallKb) / double(large - small);
}
BENCHMARK(BM_PreparedMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
