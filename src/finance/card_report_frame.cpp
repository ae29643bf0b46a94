/*
 * Builds the common skeleton of a card report and hands it over with pointers to two labels whose
 * text is still empty, for the caller to fill in. The frame owns the report through its
 * unique_ptr; shop and month point into that report, so they are usable only while it lives, and
 * moving the frame leaves them valid.
 */
#include "finance/card_report_frame.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/elements.h"

namespace finance {

CardReportFrame cardReportFrame(const QString& name, const QString& title, db::ClientDataSet& rows,
                                std::span<const report::Column> columns)
{
    CardReportFrame frame{std::make_unique<report::Report>(name)};
    report::Report& r = *frame.report;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    // Heights are added up by hand: the headings start at 23, and the rule at 28 is 2 high, ending
    // exactly at the band's 30. Another row here means moving both and enlarging the band.
    report::Band& header = r.addBand(report::BandType::PageHeader, 30);
    frame.shop = &header.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 130, 6});
    frame.shop->setFontSize(12);
    frame.shop->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& heading = header.addLabel(QStringLiteral("QRL_TITULO"), title, {0, 8, 190, 6});
    heading.setBold(true);
    heading.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_TITULO_MES"), QStringLiteral("MES:"), {0, 15, 12, 5}).setBold(true);
    frame.month = &header.addLabel(QStringLiteral("QRL_MES"), QString(), {13, 15, 100, 5});
    report::addColumnHeadings(header, columns, 23);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 28, 190, 2});

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return frame;
}

} // namespace finance
