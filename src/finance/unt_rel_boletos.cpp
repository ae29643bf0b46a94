/*
 * Lays out the printed list of returned boletos on landscape A4, one line for each row of the
 * dataset given to the constructor. One column table drives both the headings and the detail band,
 * so the two stay aligned. Three labels are created empty and kept in members, for the company,
 * the account and the print date, and need their text before printing.
 */
#include "finance/unt_rel_boletos.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

namespace {

// A4 landscape: 277 mm between the margins.
constexpr report::Column kReturnColumns[] = {
    {"CÓDIGO", "CODIGO", 0, 15},
    {"CLIENTE", "CLIENTE", 16, 45},
    {"DOCTO", "DOCTO", 62, 22},
    {"VALOR", "VALOR", 85, 22, "#,##0.00", true},
    {"VENCTO", "VENCTO", 109, 17, "dd/mm/yy"},
    {"Juros/Multa", "JUROS/MULTA", 127, 20, "#,##0.00", true},
    {"Descto", "DESCTO", 148, 18, "#,##0.00", true},
    {"RECEBIDO", "RECEBIDO", 167, 22, "#,##0.00", true},
    {"DATA PAGTO", "DATA PAGTO", 191, 21, "dd/mm/yy"},
    {"NOSSO NÚMERO", "NOSSO NÚMERO", 213, 30},
    {"OCORRÊNCIA", "OCORRENCIA", 244, 33},
};

} // namespace

TRel_boletos::TRel_boletos(db::ClientDataSet& rows)
    : QRP_RETORNOBOLETOS(std::make_unique<report::Report>(QStringLiteral("QRP_RETORNOBOLETOS")))
{
    report::Report& r = *QRP_RETORNOBOLETOS;
    r.page().setPaper(report::Paper::A4);
    r.page().setOrientation(QPageLayout::Landscape);
    // These margins leave 297 - 20 = 277 mm of width. The last column starts at 244 and is 33
    // wide, so the table ends exactly there; a wider column means moving those after it.
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& title = r.addBand(report::BandType::PageHeader, 30);
    QRL_EMPRESA = &title.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 180, 7});
    QRL_EMPRESA->setFontSize(12);
    QRL_EMPRESA->setBold(true);
    auto& heading =
        title.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE RETORNO DE BOLETOS"), {0, 8, 277, 6});
    heading.setBold(true);
    heading.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.addLabel(QStringLiteral("QRL_TITCONTA"), QStringLiteral("CONTA BOLETO:"), {0, 15, 30, 5}).setBold(true);
    QRL_CONTABOLETO = &title.addLabel(QStringLiteral("QRL_CONTABOLETO"), QString(), {31, 15, 150, 5});
    title.addLabel(QStringLiteral("QRL_TITDATA"), QStringLiteral("Impresso:"), {220, 15, 20, 5}).setBold(true);
    QRL_DATA1 = &title.addLabel(QStringLiteral("QRL_DATA1"), QString(), {241, 15, 36, 5});
    // The headings start at 23 and the line is drawn at 28, both inside the band's height of 30.
    report::addColumnHeadings(title, kReturnColumns, 23);
    title.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 28, 277, 2});

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kReturnColumns);

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    // The box starts at 237 and is 40 wide, so the right-aligned page number ends at 277, level
    // with the table.
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {237, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_boletos::~TRel_boletos() = default;
