/*
 * Lays out the printed cheque list as a banded report: page header, one detail line per row, a
 * closing total and a page footer. chequeListReport() supplies the title, the column table and the
 * orientation, and listReport() builds the bands from them. The column table drives both headings
 * and data, so a column is changed in one place. Rows and heading texts are printed as the caller
 * gives them, without sorting, filtering or adding up.
 */
#include "finance/cheque_card_reports.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"

#include <span>

namespace finance {

namespace {

// A4 landscape: 277 mm between the margins.
constexpr report::Column kChequeReportColumns[] = {
    {"PROPRIETÁRIO DO CHEQUE", "PROPRI_CHQ", 0, 50},
    {"PEDIDO", "PED_VEND_CHQ", 51, 20, "", true},
    {"EMISSÃO", "EMISSAO_CHQ", 73, 21},
    {"Nº CHEQUE", "N_CHQ", 95, 22},
    {"VALOR", "VALOR_CHQ", 118, 22, "#,##0.00", true},
    {"BOM PARA", "BOMPARA_CHQ", 142, 21},
    {"BANCO", "BANCO", 164, 28},
    {"STATUS", "STATUS_CHQ", 193, 25},
    {"DATA STATUS", "DATA_POSTADO", 219, 25},
    {"VEZ", "VEZ", 245, 8},
    {"COMP.", "DATA_COMPEN", 254, 22},
};

// Positions and sizes are in millimetres inside the margins. The name goes through fromLatin1, so
// it must stay within Latin-1, while titles arrive as QString and may hold accents.
std::unique_ptr<report::Report> listReport(const char* name, const QString& title, db::ClientDataSet& rows,
                                           std::span<const report::Column> columns, bool landscape,
                                           const QString& totalCaption, const ListHeading& heading)
{
    // Paper size less two margins of 10: 297 - 20 = 277 across, 210 - 20 = 190 upright. The
    // columns must fit this width; the last cheque column ends at 254 + 22 = 276.
    const qreal width = landscape ? 277 : 190;
    auto r = std::make_unique<report::Report>(QString::fromLatin1(name));
    r->page().setPaper(report::Paper::A4);
    if (landscape)
        r->page().setOrientation(QPageLayout::Landscape);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r->addBand(report::BandType::PageHeader, 30);
    auto& shop = header.addLabel(QStringLiteral("QRL_EMPRESA"), heading.shop, {0, 0, width - 60, 6});
    // The shop name stops 60 short of the right edge and the date takes the last 50, which leaves
    // a gap of 10 between them.
    shop.setFontSize(12);
    shop.setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {width - 50, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& t = header.addLabel(QStringLiteral("QRL_TITULO"), title, {0, 8, width, 6});
    t.setBold(true);
    t.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_PESQUISA"), heading.searched, {0, 15, width, 5});
    // The headings start at 23 and the rule at 28, inside the band's height of 30; a taller
    // heading block needs both the rule and the band moved.
    report::addColumnHeadings(header, columns, 23);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 28, width, 2});

    // Takes the same columns as the headings, which keeps each value under its caption.
    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);

    report::Band& summary = r->addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, width, 2});
    summary.addLabel(QStringLiteral("QRL_TITULO_TOTAL"), totalCaption, {0, 3, 70, 5}).setBold(true);
    // The total is a ready text and is not computed from the rows, so the caller must pass the one
    // that belongs to these rows.
    summary.addLabel(QStringLiteral("QRL_TOTAL"), heading.total, {72, 3, 50, 5}).setBold(true);

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {width - 40, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

} // namespace

std::unique_ptr<report::Report> chequeListReport(db::ClientDataSet& rows, const ListHeading& heading)
{
    return listReport("QRP_CHEQUES", QStringLiteral("CONTROLE DE CHEQUES RECEBIDOS"), rows, kChequeReportColumns, true,
                      QStringLiteral("TOTAL A RECEBER:"), heading);
}

} // namespace finance
