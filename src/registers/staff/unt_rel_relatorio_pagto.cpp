#include "registers/staff/unt_rel_relatorio_pagto.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kColumns[] = {
    {"MOVIM.", "CODPG_PGD", 0, 16, "#0000"},
    {"SITUAÇÃO", "STATUSMOV", 18, 22},
    {"DATA", "DATAMOV", 42, 22},
    {"DESCRIÇÃO", "DESCRICAO", 66, 96},
    {"VALOR", "VALOR", 164, 26, "#,##0.00", true},
};

} // namespace

TRel_relatorio_pagto::TRel_relatorio_pagto(db::ClientDataSet& rows)
    : QRP_RELATORIO_PAGTO(std::make_unique<report::Report>(QStringLiteral("QRP_RELATORIO_PAGTO")))
{
    report::Report& r = *QRP_RELATORIO_PAGTO;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r.addBand(report::BandType::PageHeader, 30);
    QRL_EMPRESA = &header.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 130, 6});
    QRL_EMPRESA->setFontSize(12);
    QRL_EMPRESA->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"),
                                  QStringLiteral("RELATÓRIO DE PAGAMENTOS A FUNCIONÁRIOS"), {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QRL_PERIODO = &header.addLabel(QStringLiteral("QRL_PERIODO"), QString(), {0, 15, 190, 5});
    report::addColumnHeadings(header, kColumns, 23);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 28, 190, 2});

    report::GroupBand& group = r.addGroup(QStringLiteral("CODFUNC_PGD"), 7);
    group.addDataText(QStringLiteral("QRD_CODFUNC"), QStringLiteral("CODFUNC_PGD"), {0, 1, 14, 5})
        .setMask(QStringLiteral("#000"));
    group.addDataText(QStringLiteral("QRD_NOME_VDD"), QStringLiteral("NOME_VDD"), {16, 1, 150, 5}).setBold(true);
    report::Band& groupFooter = group.footer(6);
    auto& subtotal =
        groupFooter.addExpression(QStringLiteral("QRE_SUBTOTAL"), QStringLiteral("SUM(VALOR)"), {164, 0, 26, 5});
    subtotal.setMask(QStringLiteral("#,##0.00"));
    subtotal.setResetAfterPrint(true);
    subtotal.setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kColumns);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
    summary.addLabel(QStringLiteral("QRL_TOTAL"), QStringLiteral("TOTAL PAGO.....:"), {110, 2, 50, 5}).setBold(true);
    auto& total = summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("SUM(VALOR)"), {160, 2, 30, 5});
    total.setMask(QStringLiteral("#,##0.00"));
    total.setBold(true);
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_relatorio_pagto::~TRel_relatorio_pagto() = default;
