// A 2,000-page sales report: prepared, its first page drawn as the preview
// shows it, and exported to PDF; against drawing the same primitives straight
// into QPdfWriter with QPainter. Runs are interleaved pairs; medians reported.
// Also the heap a prepared report holds per page (500 against 2,000 pages).
//
//   build/bench/bench_sales_report

#include "../support/measure.h"
#include "platform/report/memory_source.h"
#include "platform/report/page_painter.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"
#include "sales/reports/unt_rel_vendas.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int kPages = 2000;
constexpr int kItemsPerDay = 30;

std::shared_ptr<report::MemorySource> items(int count)
{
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
    const int sample = 6000;
    const int got = prepared(items(sample))->pageCount();
    int count = sample * pages / got;
    while (prepared(items(count))->pageCount() < pages)
        count += 20;
    return count;
}

// The bare side: the primitives of every page drawn with QPainter alone.
using Pages = std::vector<report::PreparedPage>;

void drawBare(const Pages& pages, QPdfWriter& writer)
{
    QPainter painter(&writer);
    const qreal dotsPerMm = writer.resolution() / 25.4;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            writer.newPage();
        for (const report::Primitive& p : pages[n].items) {
            if (const auto* t = std::get_if<report::TextRun>(&p)) {
                QFont font = t->font.toQFont();
                font.setPointSizeF(t->font.pointSize);
                painter.setFont(font);
                painter.setPen(t->color);
                const QRectF r(t->rect.topLeft() * dotsPerMm, t->rect.size() * dotsPerMm);
                // Clipped and wrapped as the run asks: the same drawing, not less.
                painter.drawText(
                    r, t->alignment | (t->wordWrap ? Qt::TextWordWrap : 0) | (t->clip ? 0 : Qt::TextDontClip), t->text);
            } else if (const auto* l = std::get_if<report::LineRun>(&p)) {
                painter.setPen(QPen(l->color, l->width * dotsPerMm, l->style));
                painter.drawLine(QLineF(l->line.p1() * dotsPerMm, l->line.p2() * dotsPerMm));
            }
        }
    }
}

void BM_SalesReport2000Pages(benchmark::State& state)
{
    static const int count = itemsFor(kPages);
    const auto rows = items(count);
    Pages pages;
    {
        auto once = prepared(rows);
        for (int n = 1; n <= once->pageCount(); ++n)
            pages.push_back(once->page(n));
    }
    std::vector<double> ours, bare, ratios, preparing;
    int pageCount = 0;
    QTemporaryDir dir;
    for (auto _ : state) {
        for (int pair = 0; pair < 5; ++pair) {
            QElapsedTimer clock;
            clock.start();
            auto report = prepared(rows);
            preparing.push_back(double(clock.nsecsElapsed()) / 1e6);
            const QImage first = report::renderPage(report->page(1), 96); // the preview's first page
            benchmark::DoNotOptimize(first.constBits());
            report::exportPdf(*report, dir.filePath(QStringLiteral("vendas.pdf")));
            pageCount = report->pageCount();
            ours.push_back(double(clock.nsecsElapsed()) / 1e6);

            clock.start();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            {
                QPdfWriter writer(&buffer);
                writer.setResolution(600);
                drawBare(pages, writer);
            }
            QFile out(dir.filePath(QStringLiteral("bare.pdf")));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.close();
            bare.push_back(double(clock.nsecsElapsed()) / 1e6);
            ratios.push_back(ours.back() / bare.back());
        }
    }
    state.counters["pages"] = pageCount;
    state.counters["items"] = count;
    state.counters["ours_ms"] = bench::median(ours);
    state.counters["bare_ms"] = bench::median(bare);
    state.counters["ratio"] = bench::median(ratios);
    state.counters["prepare_ms"] = bench::median(preparing); // of ours_ms
}
BENCHMARK(BM_SalesReport2000Pages)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap held by a prepared sales report per page, and the resident set.
void BM_SalesReportMemory(benchmark::State& state)
{
    static const int count = itemsFor(kPages);
    const auto small = items(count / 4);
    const auto large = items(count);
    auto held = [](const std::shared_ptr<report::MemorySource>& rows, int* pages) {
        malloc_trim(0);
        const double before = double(mallinfo2().uordblks) / 1024.0;
        auto report = prepared(rows);
        *pages = report->pageCount();
        return double(mallinfo2().uordblks) / 1024.0 - before;
    };
    int smallPages = 0, largePages = 0;
    double smallKb = 0, largeKb = 0;
    for (auto _ : state) {
        smallKb = held(small, &smallPages);
        largeKb = held(large, &largePages);
    }
    state.counters["kb_small"] = smallKb;
    state.counters["pages_small"] = smallPages;
    state.counters["kb_large"] = largeKb;
    state.counters["pages_large"] = largePages;
    state.counters["kb_per_page"] = (largeKb - smallKb) / double(largePages - smallPages);
    state.counters["rss_mb"] = bench::residentMegabytes();
}
BENCHMARK(BM_SalesReportMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
