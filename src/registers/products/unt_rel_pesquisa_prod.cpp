/*
 * Lays out the product search result as an A4 list with a header, one detail line per row, an item
 * count and page numbers. All the work happens in the constructor, which leaves a finished report
 * in a public owning pointer for the caller to move out and print. One flag selects between two
 * column tables that differ only in the field behind the supplier column. The company caption
 * starts empty and is set by the caller through a second public pointer.
 */
#include "registers/products/unt_rel_pesquisa_prod.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kWithSupplier[] = {
    {"CÓDIGO", "COD_PROD", 0, 16, "#00000"},
    {"NOME DO PRODUTO", "NOME_PROD", 17, 70},
    {"FORNECEDOR", "NOME_FOR", 88, 36},
    {"ESTQ", "ESTOQ_PROD", 125, 12, "", true},
    {"PC. PRAZO", "PV_PRAZO_PROD", 138, 17, "#,##0.00", true},
    {"PC. VISTA", "PV_VISTA_PROD", 156, 16, "#,##0.00", true},
    {"PROMOÇÃO", "PROMOCAO", 173, 17, "#,##0.00", true},
};
// Same positions as the table above, so a layout change has to be made in both. Each column starts
// one unit after the previous one ends (88+36=124, next at 125), and the last closes at
// 173+17=190.
constexpr report::Column kWithTradeName[] = {
    {"CÓDIGO", "COD_PROD", 0, 16, "#00000"},
    {"NOME DO PRODUTO", "NOME_PROD", 17, 70},
    {"FORNECEDOR", "NOME_FAN", 88, 36},
    {"ESTQ", "ESTOQ_PROD", 125, 12, "", true},
    {"PC. PRAZO", "PV_PRAZO_PROD", 138, 17, "#,##0.00", true},
    {"PC. VISTA", "PV_VISTA_PROD", 156, 16, "#,##0.00", true},
    {"PROMOÇÃO", "PROMOCAO", 173, 17, "#,##0.00", true},
};

} // namespace

TRel_pesquisa_prod::TRel_pesquisa_prod(db::ClientDataSet& rows, bool tradeNames)
    : QRP_PESQUISA(std::make_unique<report::Report>(QStringLiteral("QRP_PESQUISA")))
{
    report::Report& r = *QRP_PESQUISA;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r.addBand(report::BandType::PageHeader, 24);
    // Kept as a raw pointer into the report so that the caller can fill in the company name; it is
    // usable only while that report exists.
    QRL_EMPRESA_IMPRI_PESQ = &header.addLabel(QStringLiteral("QRL_EMPRESA_IMPRI_PESQ"), QString(), {0, 0, 130, 6});
    QRL_EMPRESA_IMPRI_PESQ->setFontSize(12);
    QRL_EMPRESA_IMPRI_PESQ->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE PESQUISA DE PRODUTOS"),
                                  {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (tradeNames)
        report::addColumnHeadings(header, kWithTradeName, 16);
    else
        report::addColumnHeadings(header, kWithSupplier, 16);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 22, 190, 2});

    // The flag must choose the same table here as for the headings, or the supplier heading and
    // its data would come from different definitions.
    if (tradeNames)
        report::addColumnData(r.addBand(report::BandType::Detail, 5), kWithTradeName);
    else
        report::addColumnData(r.addBand(report::BandType::Detail, 5), kWithSupplier);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
    summary.addLabel(QStringLiteral("QRL_TOTALITENS"), QStringLiteral("Total de Itens:"), {0, 2, 32, 5}).setBold(true);
    // The count is an expression belonging to the report, so unlike a plain label it needs no
    // figure from the caller.
    summary.addExpression(QStringLiteral("QRE_TOTALITENS"), QStringLiteral("COUNT"), {33, 2, 30, 5}).setBold(true);

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_pesquisa_prod::~TRel_pesquisa_prod() = default;
