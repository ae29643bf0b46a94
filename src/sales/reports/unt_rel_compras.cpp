/*
 * Lays out the purchases report over the rows it is given: a heading, one group per purchase date
 * with its items and day total, a grand total and a page footer. The constructor builds all bands
 * and keeps pointers to the labels whose text is filled in later. Those labels live in the report
 * held by QRP_COMPRAS, so they must be filled while that report exists.
 */
#include "sales/reports/unt_rel_compras.h"

#include "platform/report/column_table.h"
#include "sales/reports/report_parts.h"

using namespace sales::reports;

namespace {

// Each column starts 1 mm after the previous one ends: 0 + 16 leads to 17, and 17 + 55 to 73. The
// last ends at 167, leaving 168 to 190 for the computed total, which has no field of its own and
// is added by hand.
constexpr report::Column kColunasCompras[] = {
    {"CÓDIGO", "CODCOMPRA_CD", 0, 16},
    {"PRODUTO", "NOMEPROD_CD", 17, 55},
    {"QT", "QT_CD", 73, 12, "", true},
    {"CUSTO", "CUST_CD", 86, 18, "#,##0.00", true},
    {"IPI", "IPI_CD", 105, 11, "#,##0.00", true},
    {"Frete", "FRETE_CD", 117, 12, "#,##0.00", true},
    {"OUTROS", "C_EXTRA_CD", 130, 17, "#,##0.00", true},
    {"C. FINAL", "CUSTF_CD", 148, 19, "#,##0.00", true},
};
const QRectF kTotalCompraColuna{168, 0, kLargura - 168, 5};
// Shared by the item line and both sums, so they cannot drift apart: 3 units at 2.50 add 7.50 to
// each.
const QString kTotalCompraItem = QStringLiteral("QT_CD * CUSTF_CD");
const QString kMascaraCompras = QStringLiteral("#,##0.00");

} // namespace

TRel_compras::TRel_compras(std::shared_ptr<report::DataSource> rows)
    : QRP_COMPRAS(novoRelatorio(QStringLiteral("QRP_COMPRAS"), std::move(rows)))
{
    report::Report& r = *QRP_COMPRAS;

    report::Band& title = r.addBand(report::BandType::Title, 21);
    // The emission date is left out of the heading because this report prints it in the page
    // footer.
    QRL_EMPRESA = &cabecalho(title, QStringLiteral("QRL_EMPRESA"), QStringLiteral("RELATÓRIO DE COMPRAS"), false);
    rotulo(title, QStringLiteral("QRL_T_PERIODO"), QStringLiteral("PERÍODO:"), {0, 15, 20, 5});
    QRL_DATA1 = &title.addLabel(QStringLiteral("QRL_DATA1"), QString(), {20, 15, 22, 5});
    rotulo(title, QStringLiteral("QRL_T_E"), QStringLiteral("E"), {43, 15, 5, 5});
    QRL_DATA2 = &title.addLabel(QStringLiteral("QRL_DATA2"), QString(), {48, 15, 22, 5});
    rotulo(title, QStringLiteral("QRL_T_FORNECEDOR"), QStringLiteral("Fornecedor:"), {76, 15, 24, 5});
    QRL_FORNECEDOR = &title.addLabel(QStringLiteral("QRL_FORNECEDOR"), QString(), {100, 15, 90, 5});

    report::Band& columns = r.addBand(report::BandType::ColumnHeader, 7);
    report::addColumnHeadings(columns, kColunasCompras, 0);
    rotulo(columns, QStringLiteral("QRL_H_TOTAL"), QStringLiteral("TOTAL"), kTotalCompraColuna)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    columns.addShape(QStringLiteral("QRS_LINHA_COLUNAS"), report::ShapeKind::HorizontalLine, {0, 5.5, kLargura, 1});

    // A new group starts when the date changes, so the rows must arrive sorted by DATAC_COM, as
    // sql::compras orders them.
    report::GroupBand& dia = r.addGroup(QStringLiteral("DATAC_COM"), 6);
    dia.addDataText(QStringLiteral("QRD_DATAC_COM"), QStringLiteral("DATAC_COM"), {0, 0.5, 30, 5}).setBold(true);

    report::Band& detail = r.addBand(report::BandType::Detail, 5);
    report::addColumnData(detail, kColunasCompras);
    auto& totalItem = detail.addExpression(QStringLiteral("QRE_TOTAL"), kTotalCompraItem, kTotalCompraColuna);
    totalItem.setMask(kMascaraCompras);
    totalItem.setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& fimDia = dia.footer(7);
    fimDia.addShape(QStringLiteral("QRS_LINHA_DIA"), report::ShapeKind::HorizontalLine, {120, 0, 70, 1});
    rotulo(fimDia, QStringLiteral("QRL_T_TOTALDIA"), QStringLiteral("TOTAL DIA...:"), {125, 1, 30, 5});
    // Resetting after each print makes the sum cover one day: days of 100 and 50 print 100 and 50,
    // not 100 and 150. The grand total below has no reset and prints 150.
    total(fimDia, QStringLiteral("QRE_TOTALDIA"), QStringLiteral("SUM(%1)").arg(kTotalCompraItem),
          {155, 1, kLargura - 155, 5}, kMascaraCompras)
        .setResetAfterPrint(true);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    rotulo(summary, QStringLiteral("QRL_T_TOTALGERAL"), QStringLiteral("TOTAL GERAL.:"), {125, 2, 30, 5});
    total(summary, QStringLiteral("QRE_TOTALGERAL"), QStringLiteral("SUM(%1)").arg(kTotalCompraItem),
          {155, 2, kLargura - 155, 5}, kMascaraCompras);

    QRL_RAZAOEMPRESA = &rodape(r, QStringLiteral("Empresa:"), QStringLiteral("QRL_RAZAOEMPRESA"));
    // Must follow rodape, which creates the footer band fetched here. The date spans 112 to 152,
    // between the legal name ending at 110 and the page number starting at 155.
    emissao(*r.band(report::BandType::PageFooter), {112, 1.5, 40, 5});
}

TRel_compras::~TRel_compras() = default;
