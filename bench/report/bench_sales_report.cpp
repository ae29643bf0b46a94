// A 2,000-page sales report: prepared, its first page drawn as the preview
// shows it, and exported to PDF; against drawing the same primitives straight
// into QPdfWriter with QPainter. Runs are interleaved pairs; medians reported.
// Also the heap a prepared report holds per page (500 against 2,000 pages).
//
//   build/bench/bench_sales_report           both cases
//   build/bench/bench_sales_report speed     one case: speed or memory
//   build/bench/bench_sales_report profile   our side only, for a profiler

#include "platform/base/time_zone.h"
#include "platform/report/memory_source.h"
#include "platform/report/page_painter.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "report/bare_pdf.h"
#include "sales/reports/unt_rel_vendas.h"
#include "support/bare_client.h"
#include "support/measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include <malloc.h>

namespace {

// The target that itemsFor turns into an item count, so the report may run slightly over 2,000
// pages.
constexpr int kPages = 2000;
// Sets how fast the dates advance: items 0 to 29 fall on 1 January 2020, item 30 is the first of 2
// January.
constexpr int kItemsPerDay = 30;

// The rows depend only on the index, so a smaller count gives the first rows of a larger one. Item
// 7, for example, is order 1002 (three items an order), product 8, quantity 4 at 16.90, total
// 67.60, discount 1.5, mode VAR.
std::shared_ptr<report::MemorySource> items(int count)
{
    // addRow below gives its values by position, so a column added or moved here must be added or
    // moved there too.
    auto s = std::make_shared<report::MemorySource>(QStringList{"N_PED_VEN", "CODPROD_VD", "NOMEPROD_VD", "NOME_FOR",
                                                                "QT_VD", "VLR_VD", "TOTALVENDAS", "DESC_VD", "MODO_VEN",
                                                                "DATA_VD"});
    for (int i = 0; i < count; ++i)
        s->addRow({1000 + i / 3, 1 + i % 500, QStringLiteral("PRODUTO DE TESTE %1").arg(1 + i % 500),
                   QStringLiteral("FORNECEDOR %1").arg(i % 40), 1 + i % 4, 9.9 + i % 50, (1 + i % 4) * (9.9 + i % 50),
                   i % 7 == 0 ? 1.5 : 0.0, i % 5 == 0 ? QStringLiteral("ATA") : QStringLiteral("VAR"),
                   QDate(2020, 1, 1).addDays(i / kItemsPerDay)});
    return s;
}

// Builds a new form on each call and shares the rows between calls. The form is gone on return,
// while callers go on reading pages from the report they get back.
report::PreparedReportPtr prepared(const std::shared_ptr<report::MemorySource>& rows)
{
    TRel_vendas rel(rows);
    rel.QRL_EMPRESA->setCaption(QStringLiteral("LOJA DE TESTE"));
    rel.QRL_DATA1->setCaption(QStringLiteral("01/01/2020"));
    rel.QRL_DATA2->setCaption(QStringLiteral("31/12/2029"));
    rel.QRL_TIPOPESQUISA->setCaption(QStringLiteral("Relacionado Todas as vendas"));
    rel.QRL_VENDEDOR->setCaption(QStringLiteral(" Todos"));
    rel.QRL_MODO->setCaption(QStringLiteral("Todos"));
    rel.QRL_RAZAOEMPRESA->setCaption(QStringLiteral("LOJA DE TESTE LTDA"));
    return rel.QRP_VENDAS->prepare();
}

// As many items as make kPages pages (a calibration run of a tenth).
int itemsFor(int pages)
{
    // If 6,000 items gave 200 pages, the estimate for 2,000 would be 6000 * 2000 / 200 = 60,000
    // items. The sample must yield at least one page, because its page count is the divisor.
    const int sample = 6000;
    const int got = prepared(items(sample))->pageCount();
    int count = sample * pages / got;
    // The estimate can fall short, since the division rounds down and pages do not fill evenly.
    // Each step prepares the whole report again; an estimate that is already too high is kept.
    while (prepared(items(count))->pageCount() < pages)
        count += 20;
    return count;
}

// One full run of our side. `preparing` may be null, and then the preparation time is not
// recorded.
void oursSales(const std::shared_ptr<report::MemorySource>& rows, const QString& path, std::vector<double>* preparing)
{
    QElapsedTimer clock;
    clock.start();
    auto report = prepared(rows);
    // Read before the first page is drawn and the PDF is written, so the sample holds the building
    // of the form and its preparation alone.
    if (preparing)
        preparing->push_back(double(clock.nsecsElapsed()) / 1e6);
    const QImage first = report::renderPage(report->page(1), 96); // the preview's first page
    if (first.isNull() || !report::exportPdf(*report, path)) {
        // Stops the whole program, as a run that failed halfway would otherwise enter the medians
        // as a fast one.
        std::fprintf(stderr, "cannot export %s\n", qPrintable(path));
        std::exit(1);
    }
}

void speedCase(const QTemporaryDir& dir, int count)
{
    const auto rows = items(count);
    // Prepared outside the timing: the bare side receives finished pages and is charged only for
    // drawing and writing them, while ours prepares the report anew in each run.
    const auto once = prepared(rows);
    const bench::Pages pages = bench::pagesOf(*once);
    const int dpi = int(once->deviceDpi);
    std::vector<double> preparing;
    const bench::PairMedians p = bench::interleavedMedians(
        5, [&] { oursSales(rows, dir.filePath(QStringLiteral("vendas.pdf")), &preparing); },
        [&] { bench::barePdf(pages, dpi, dir.filePath(QStringLiteral("bare.pdf"))); });
    bench::reportRatio("2,000-page sales report prepared, first page, PDF", p, 1.2);
    std::printf("  %d pages, %d items; preparing %.0f ms of ours\n", once->pageCount(), count,
                bench::median(preparing));
}

// Heap held by a prepared sales report per page, and the resident set.
void memoryCase(int count)
{
    // Both sets of rows exist before the first reading, so their own heap is in the figures before
    // and after and cancels out.
    const auto small = items(count / 4);
    const auto large = items(count);
    auto held = [](const std::shared_ptr<report::MemorySource>& rows, int* pages) {
        malloc_trim(0);
        const double before = double(mallinfo2().uordblks) / 1024.0;
        auto report = prepared(rows);
        *pages = report->pageCount();
        // The reading is taken while `report` is still alive, because locals are destroyed only
        // after the return value is computed.
        return double(mallinfo2().uordblks) / 1024.0 - before;
    };
    int smallPages = 0, largePages = 0;
    const double smallKb = held(small, &smallPages);
    const double largeKb = held(large, &largePages);
    // Dividing the differences removes the cost that does not grow with the pages: 6,000 KB for
    // 500 pages and 21,000 KB for 2,000 would be 15,000 / 1,500 = 10 KB a page.
    std::printf("%-62s %d pages %.0f KB, %d pages %.0f KB: %.2f KB a page; resident %.0f MB\n",
                "heap held by a prepared sales report", smallPages, smallKb, largePages, largeKb,
                (largeKb - smallKb) / double(largePages - smallPages), bench::residentMegabytes());
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to come
    // first. A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    base::pinSystemTimeZone(); // as the programs do
    QApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir dir;
    // Runs for each case, profile included, and prepares the report at least twice; a profiler
    // will show that work as well.
    const int count = itemsFor(kPages);
    if (only == QLatin1String("profile")) {
        const auto rows = items(count);
        for (int run = 0; run < 4; ++run)
            oursSales(rows, dir.filePath(QStringLiteral("vendas.pdf")), nullptr);
        return 0;
    }
    if (only.isEmpty() || only == QLatin1String("speed"))
        speedCase(dir, count);
    if (only.isEmpty() || only == QLatin1String("memory"))
        memoryCase(count);
    return 0;
}
