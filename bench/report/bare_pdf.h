#pragma once
// The floor of the report benchmarks: the primitives of every page drawn with
// QPainter alone into a QPdfWriter over memory, then written to the file
// once through QSaveFile (which syncs to disk, as our safe write does).

#include "platform/report/prepared_report.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

using Pages = std::vector<report::PreparedPage>;

inline Pages pagesOf(const report::PreparedReport& prepared)
{
    Pages pages;
    for (int n = 1; n <= prepared.pageCount(); ++n)
        pages.push_back(prepared.page(n));
    return pages;
}

// Text and lines are all these reports draw; the font and pen are set when
// they change, as a plain program would.
inline void drawBare(const Pages& pages, QPdfWriter& writer)
{
    QPainter painter(&writer);
    const qreal dotsPerMm = writer.resolution() / 25.4;
    const report::FontSpec* lastFont = nullptr;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (n > 0)
            writer.newPage();
        for (const report::Primitive& p : pages[n].items) {
            if (const auto* t = std::get_if<report::TextRun>(&p)) {
                if (!lastFont || !(*lastFont == t->font)) {
                    painter.setFont(t->font.toQFont());
                    lastFont = &t->font;
                }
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

// The whole floor: drawn into memory at `dpi`, then the file written once.
inline void barePdf(const Pages& pages, int dpi, const QString& path)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        if (!pages.empty())
            writer.setPageLayout(QPageLayout(QPageSize(pages.front().size, QPageSize::Millimeter),
                                             QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
        drawBare(pages, writer);
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace bench
