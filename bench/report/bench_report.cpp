// A 1,000-page list (40,000 rows, 40 per page): prepared and exported to
// PDF against its floor, the same primitives drawn with QPainter into a
// QPdfWriter over memory and the file written once (bare_pdf.h); prepared
// and saved as .qrp; and the heap a prepared report holds per page.
//
//   build/bench/bench_report            every case
//   build/bench/bench_report pdf        one case: pdf, qrp or memory
//   build/bench/bench_report profile [runs]   our PDF side only (8 runs), for a profiler
//   build/bench/bench_report profile-bare [runs]   the floor only, the list prepared beforehand

#include "platform/base/time_zone.h"
#include "platform/report/memory_source.h"
#include "platform/report/printing.h"
#include "platform/report/qrp_file.h"
#include "platform/report/report.h"
#include "report/bare_pdf.h"
#include "support/bare_client.h"
#include "support/measure.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <malloc.h>

namespace {

constexpr int kRows = 40000;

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

void oursToPdf(const QString& path)
{
    report::Report r("Lista");
    buildList(r);
    if (!report::exportPdf(*r.prepare(), path)) {
        std::fprintf(stderr, "cannot export %s\n", qPrintable(path));
        std::exit(1);
    }
}

void pdfCase(const QTemporaryDir& dir)
{
    report::Report r("Lista");
    buildList(r);
    const auto prepared = r.prepare();
    const bench::Pages pages = bench::pagesOf(*prepared);
    const int dpi = int(prepared->deviceDpi);
    const QString ours = dir.filePath(QStringLiteral("lista.pdf"));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    const bench::PairMedians p = bench::interleavedMedians(
        7, [&] { oursToPdf(ours); }, [&] { bench::barePdf(pages, dpi, bare); });
    bench::reportRatio("1,000-page list prepared and exported to PDF", p, 1.1);
    std::printf("  pdf: ours %.0f KB, bare %.0f KB\n", double(QFile(ours).size()) / 1024,
                double(QFile(bare).size()) / 1024);
}

// Time per page and the growth of the resident set while preparing and
// saving: the pages go to the file as they are made.
void qrpCase(const QTemporaryDir& dir)
{
    report::Report r("Lista");
    buildList(r);
    const double before = bench::residentMegabytes();
    std::vector<double> times;
    int pages = 0;
    double growth = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        auto prepared = r.prepare();
        pages = prepared->pageCount();
        report::saveReport(*prepared, dir.filePath(QStringLiteral("lista.qrp")));
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        growth = std::max(growth, bench::residentMegabytes() - before);
    }
    std::printf("%-62s %8.3f ms  %.3f ms a page  %.0f KB  resident growth %.1f MB\n",
                "1,000-page list prepared and saved as .qrp (median of 3)", bench::median(times),
                bench::median(times) / pages, double(QFile(dir.filePath(QStringLiteral("lista.qrp"))).size()) / 1024,
                growth);
}

// Heap held by a prepared report while it is alive, per page: the slope
// between a 250-page and a 1,000-page run of the same list.
void memoryCase()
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
    const double smallKb = held(kRows / 4, &small);
    const double largeKb = held(kRows, &large);
    std::printf("%-62s %d pages %.0f KB, %d pages %.0f KB: %.2f KB a page\n", "heap held by a prepared report", small,
                smallKb, large, largeKb, (largeKb - smallKb) / double(large - small));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    base::pinSystemTimeZone(); // as the programs do
    QGuiApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    auto wanted = [&](const char* name) { return only.isEmpty() || only == QLatin1String(name); };
    rows(); // the data exists before measuring
    QTemporaryDir dir;
    if (only == QLatin1String("profile")) {
        const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
        for (int run = 0; run < runs; ++run)
            oursToPdf(dir.filePath(QStringLiteral("lista.pdf")));
        return 0;
    }
    if (only == QLatin1String("profile-bare")) {
        report::Report r("Lista");
        buildList(r);
        const auto prepared = r.prepare();
        const bench::Pages pages = bench::pagesOf(*prepared);
        const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
        for (int run = 0; run < runs; ++run)
            bench::barePdf(pages, int(prepared->deviceDpi), dir.filePath(QStringLiteral("bare.pdf")));
        return 0;
    }
    if (wanted("pdf"))
        pdfCase(dir);
    if (wanted("qrp"))
        qrpCase(dir);
    if (wanted("memory"))
        memoryCase();
    return 0;
}
