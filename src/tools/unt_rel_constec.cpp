/*
 * Builds an A4 report over the rows of a query: a title band with the column headings, a detail
 * band repeated for each row and a summary band with three totals. The constructor only creates
 * the elements, with empty texts for the company, headings, data and totals. The public pointers
 * let the caller fill and move them before the report is printed.
 */
#include "tools/unt_rel_constec.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/elements.h"

namespace {

constexpr qreal kBand = 194.0; // A4 less 8 mm each side

} // namespace

// Scales 794 screen units to the 210 mm of A4 width: 397 units give 105 mm.
qreal TRel_consulta_tec::toMm(int units)
{
    return units * 210.0 / 794.0;
}

// The element pointers refer to objects held by the bands of QuickRep1, so they must not be used
// after the report is gone.
TRel_consulta_tec::TRel_consulta_tec(db::ClientDataSet& rows)
    : QuickRep1(std::make_unique<report::Report>(QStringLiteral("TRel_consulta_tec")))
{
    report::Report& r = *QuickRep1;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(8, 10, 8, 10);
    // A query without rows still gives a page with title and totals.
    r.setPrintIfEmpty(true);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& title = r.addBand(report::BandType::Title, 32);
    title.addShape(QStringLiteral("QRShape1"), report::ShapeKind::Rectangle, {0, 0, kBand, 22});
    QRL_EMPRESA = &title.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {2, 2, kBand - 4, 6});
    QRL_EMPRESA->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QRL_EMPRESA->setBold(true);
    QRL_EMPRESA->setFontSize(12);
    QRL_TIT = &title.addLabel(QStringLiteral("QRL_TIT"), QStringLiteral("RELATÓRIO DE CONSULTAS PARAMETRIZADAS"),
                              {2, 9, kBand - 4, 6});
    QRL_TIT->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QRL_TIT->setBold(true);
    title.addSystemData(QStringLiteral("QRSysData1"), report::SystemDataKind::Date, {2, 16, 60, 5},
                        QStringLiteral("Emissão: "));
    title.addShape(QStringLiteral("QRShape2"), report::ShapeKind::HorizontalLine, {0, 23, kBand, 2});

    report::Band& detail = r.addBand(report::BandType::Detail, 5);
    // Headings sit in the title band, under the line at 23 mm, and share left edge and width with
    // their data. Column n = 1 starts at 16.17 mm and is 15.17 mm wide, leaving a 1 mm gap.
    for (int n = 0; n < 12; ++n) {
        // Design places: twelve even columns until the layout moves them.
        const QRectF place{n * kBand / 12, 26, kBand / 12 - 1, 5};
        QRL[size_t(n)] = &title.addLabel(QStringLiteral("QRL%1").arg(n + 1), QString(), place);
        QRL[size_t(n)]->setBold(true);
        Q_DB[size_t(n)] =
            &detail.addDataText(QStringLiteral("Q_DB%1").arg(n + 1), QString(), {place.left(), 0, place.width(), 5});
    }

    report::Band& summary = r.addBand(report::BandType::Summary, 26);
    summary.addShape(QStringLiteral("QRShape3"), report::ShapeKind::HorizontalLine, {0, 0, kBand, 2});
    summary.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("Totalizadores:"), {0, 3, 40, 5}).setBold(true);
    // Lines start at 9, 14.5 and 20 mm; the last ends at 25, inside the 26 mm band.
    for (int n = 0; n < 3; ++n) {
        const qreal top = 9 + n * 5.5;
        Campototal[size_t(n)] =
            &summary.addLabel(QStringLiteral("Campototal%1").arg(n + 1), QString(), {0, top, 70, 5});
        QRL_TOTAL[size_t(n)] = &summary.addLabel(QStringLiteral("QRL_TOTAL%1").arg(n + 1), QString(), {72, top, 40, 5});
        QRL_TOTAL[size_t(n)]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

TRel_consulta_tec::~TRel_consulta_tec() = default;
