/*
 * Lays out the payments report as nested bands: page header, employee group, period group, payment
 * rows, then a grand total and a page footer. The constructor does all of it, and the rows are
 * read through the data source set at the start. Company, kind of period and the two dates are not
 * taken from the rows; their labels start empty and the caller fills them before printing. The
 * column table is shared by headings and payment rows, so a change there moves both.
 */
#include "registers/staff/unt_rel_relatorio_pagto.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"
#include "platform/report/elements.h"

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kColumns[] = {
    {"DATA", "DATAMOV", 10, 24},
    {"DESCRIÇÃO DO PAGAMENTO", "DESCRICAO", 36, 120},
    {"VALOR", "VALOR", 160, 30, "#,##0.00", true},
};

// Adds a bold caption and a right-aligned sum of VALOR beside it. The name yields both element
// names: "TOTAL" gives QRL_TOTAL and QRE_TOTAL, so it must differ between calls. The sum ends at
// 156 + 34 = 190, the right edge of the VALOR column (160 + 30), which keeps totals under the
// amounts. The sum is returned so that the caller can choose when it resets.
report::ExpressionText& addSum(report::Band& band, const char* name, const char* caption, qreal top)
{
    band.addLabel(QStringLiteral("QRL_") + QString::fromLatin1(name), QString::fromUtf8(caption), {110, top, 45, 5})
        .setBold(true);
    auto& sum = band.addExpression(QStringLiteral("QRE_") + QString::fromLatin1(name), QStringLiteral("SUM(VALOR)"),
                                   {156, top, 34, 5});
    sum.setMask(QStringLiteral("R$ #,##0.00"));
    sum.setBold(true);
    sum.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return sum;
}

} // namespace

TRel_relatorio_pagto::TRel_relatorio_pagto(db::ClientDataSet& rows)
    : QRP_RELATORIO_PAGTO(std::make_unique<report::Report>(QStringLiteral("QRP_RELATORIO_PAGTO")))
{
    report::Report& r = *QRP_RELATORIO_PAGTO;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r.addBand(report::BandType::PageHeader, 24);
    QRL_EMPRESA = &header.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 130, 6});
    QRL_EMPRESA->setFontSize(12);
    QRL_EMPRESA->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"),
                                  QStringLiteral("RELATÓRIO DE PAGAMENTOS DE FUNCIONÁRIOS"), {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_TITULO_TIPO"), QStringLiteral("TIPO:"), {0, 16, 12, 5}).setBold(true);
    QRL_TIPO = &header.addLabel(QStringLiteral("QRL_TIPO"), QString(), {13, 16, 70, 5});
    header.addLabel(QStringLiteral("QRL_TITULO_PERIODO"), QStringLiteral("PERÍODO:"), {90, 16, 20, 5}).setBold(true);
    QRL_DATA1 = &header.addLabel(QStringLiteral("QRL_DATA1"), QString(), {111, 16, 24, 5});
    header.addLabel(QStringLiteral("QRL_ATE"), QStringLiteral("ATÉ"), {136, 16, 10, 5}).setBold(true);
    QRL_DATA2 = &header.addLabel(QStringLiteral("QRL_DATA2"), QString(), {147, 16, 24, 5});
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 22, 190, 2});

    // A new group starts when CODFUNC_PGD changes from one row to the next, hence the required row
    // order. If an employee's rows were scattered, the heading would repeat and the sub-total
    // would be split.
    report::GroupBand& employee = r.addGroup(QStringLiteral("CODFUNC_PGD"), 8);
    employee.addLabel(QStringLiteral("QRL_CODIGO"), QStringLiteral("CÓDIGO:"), {0, 2, 17, 5}).setBold(true);
    employee.addDataText(QStringLiteral("QRD_CODFUNC"), QStringLiteral("CODFUNC_PGD"), {18, 2, 14, 5})
        .setMask(QStringLiteral("#000"));
    employee.addLabel(QStringLiteral("QRL_FUNCIONARIO"), QStringLiteral("FUNCIONÁRIO:"), {36, 2, 28, 5}).setBold(true);
    employee.addDataText(QStringLiteral("QRD_NOME_VDD"), QStringLiteral("NOME_VDD"), {65, 2, 125, 5}).setBold(true);
    // The reset makes each employee start again from zero. With payments of 100 and 50 for one
    // employee and 30 for the next, the sub-totals are 150 and 30; without it the second would
    // show 180.
    addSum(employee.footer(7), "SUBTOTAL", "Sub-Total....:", 1).setResetAfterPrint(true);

    // Added after the employee group, so it nests inside it. It has no footer, so periods get no
    // sub-total of their own.
    report::GroupBand& period = r.addGroup(QStringLiteral("CODPG_PGD"), 12);
    period.addLabel(QStringLiteral("QRL_ABERTA"), QStringLiteral("Aberta em:"), {10, 1, 22, 5});
    period.addDataText(QStringLiteral("QRD_DATAINICIO"), QStringLiteral("DATAINICIO"), {33, 1, 24, 5});
    period.addLabel(QStringLiteral("QRL_FECHADA"), QStringLiteral("Fechada em:"), {62, 1, 24, 5});
    period.addDataText(QStringLiteral("QRD_DATAFECHA"), QStringLiteral("DATAFECHA"), {87, 1, 24, 5});
    // The headings sit 7 down in the period band, below the opening and closing dates, and so are
    // repeated for each period.
    report::addColumnHeadings(period, kColumns, 7);

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kColumns);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
    // The returned sum is left without a reset, so it runs across employees: 180 in the example
    // above.
    addSum(summary, "TOTAL", "TOTAL.......:", 2);

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_relatorio_pagto::~TRel_relatorio_pagto() = default;
