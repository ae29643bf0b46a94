/*
 * Lays out the sales report in its constructor: title with captions, column headings, one group
 * per day with three sums, and a total for the period. One column table feeds both the headings
 * and the detail lines, so they stay aligned. The caption labels are created empty and filled by
 * the caller before the report is moved out to the printer.
 */
#include "sales/reports/unt_rel_vendas.h"

#include "platform/report/column_table.h"
#include "sales/reports/report_parts.h"

using namespace sales::reports;

namespace {

// Left edge and width follow the field name. Up to DESCTO a column starts one unit after the
// previous one ends: 0 + 15, then 16. When a width changes, the later left edges must move with
// it.
constexpr report::Column kColunasVendas[] = {
    {"Nº PED", "N_PED_VEN", 0, 15},
    {"CÓD", "CODPROD_VD", 16, 12},
    {"PRODUTO", "NOMEPROD_VD", 29, 48},
    {"FORNECEDOR", "NOME_FOR", 78, 30},
    {"QUAT", "QT_VD", 109, 12, "", true},
    {"VALOR", "VLR_VD", 122, 18, "#,##0.00", true},
    {"TOTAL", "TOTALVENDAS", 141, 18, "#,##0.00", true},
    {"DESCTO", "DESC_VD", 160, 17, "#,##0.00", true},
    {"MODO", "MODO_VEN", 179, 11},
};

const QString kMoedaVendas = QStringLiteral("R$ #,##0.00");

} // namespace

// The report is created in the initializer list because the body adds its bands through
// QRP_VENDAS. The source is moved into it, so rows is not to be used afterwards.
TRel_vendas::TRel_vendas(std::shared_ptr<report::DataSource> rows)
    : QRP_VENDAS(novoRelatorio(QStringLiteral("QRP_VENDAS"), std::move(rows)))
{
    report::Report& r = *QRP_VENDAS;

    report::Band& title = r.addBand(report::BandType::Title, 27);
    QRL_EMPRESA = &cabecalho(title, QStringLiteral("QRL_EMPRESA"), QStringLiteral("RELATÓRIO DE VENDAS"));
    rotulo(title, QStringLiteral("QRL_T_PERIODO"), QStringLiteral("PERÍODO:"), {0, 15, 20, 5});
    QRL_DATA1 = &title.addLabel(QStringLiteral("QRL_DATA1"), QString(), {20, 15, 22, 5});
    rotulo(title, QStringLiteral("QRL_T_E"), QStringLiteral("E"), {43, 15, 5, 5});
    QRL_DATA2 = &title.addLabel(QStringLiteral("QRL_DATA2"), QString(), {48, 15, 22, 5});
    rotulo(title, QStringLiteral("QRL_T_VENDEDOR"), QStringLiteral("Vendedor.:"), {74, 15, 21, 5});
    QRL_VENDEDOR = &title.addLabel(QStringLiteral("QRL_VENDEDOR"), QString(), {95, 15, 55, 5});
    rotulo(title, QStringLiteral("QRL_T_MODO"), QStringLiteral("Modo:"), {152, 15, 13, 5});
    QRL_MODO = &title.addLabel(QStringLiteral("QRL_MODO"), QString(), {165, 15, 25, 5});
    QRL_TIPOPESQUISA = &title.addLabel(QStringLiteral("QRL_TIPOPESQUISA"), QString(), {0, 21, kLargura, 5});

    report::Band& columns = r.addBand(report::BandType::ColumnHeader, 7);
    report::addColumnHeadings(columns, kColunasVendas, 0);
    columns.addShape(QStringLiteral("QRS_LINHA_COLUNAS"), report::ShapeKind::HorizontalLine, {0, 5.5, kLargura, 1});

    // Groups by the sale date and relies on the rows arriving ordered by DATA_VD.
    report::GroupBand& dia = r.addGroup(QStringLiteral("DATA_VD"), 6);
    rotulo(dia, QStringLiteral("QRL_T_DIA"), QStringLiteral("DIA:"), {0, 0.5, 10, 5});
    dia.addDataText(QStringLiteral("QRD_DATA_VD"), QStringLiteral("DATA_VD"), {10, 0.5, 30, 5}).setBold(true);

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kColunasVendas);

    report::Band& fimDia = dia.footer(17);
    fimDia.addShape(QStringLiteral("QRS_LINHA_DIA"), report::ShapeKind::HorizontalLine, {110, 0, 80, 1});
    // TOTALVENDAS is taken as net of the discount, so the sub-total adds it back: net 90 with
    // discount 10 prints 100, 10 and 90.
    const struct {
        const char* nome;
        const char* legenda;
        const char* expressao;
    } somasDoDia[] = {
        {"QRE_SUBTOTAL_DIA", "Sub-Total dia:", "SUM(DESC_VD + TOTALVENDAS)"},
        {"QRE_DESCONTOS_DIA", "Descontos do dia:", "SUM(DESC_VD)"},
        {"QRE_TOTAL_DIA", "Total Dia:", "SUM(TOTALVENDAS)"},
    };
    // Three lines of height 5 start at 1, 6 and 11 and end at 16, within the footer's height of
    // 17. A fourth sum needs a taller footer.
    qreal top = 1;
    for (const auto& s : somasDoDia) {
        const QString nome = QString::fromLatin1(s.nome);
        // Derives the label's name from the expression's: "QRE_TOTAL_DIA" loses three characters
        // and becomes "QRL_T_TOTAL_DIA".
        rotulo(fimDia, QStringLiteral("QRL_T") + nome.mid(3), QString::fromUtf8(s.legenda), {115, top, 42, 5});
        // Reset once printed, so that the next day starts from zero instead of carrying this day's
        // sum along.
        total(fimDia, nome, QString::fromLatin1(s.expressao), {157, top, kLargura - 157, 5}, kMoedaVendas)
            .setResetAfterPrint(true);
        top += 5;
    }

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    rotulo(summary, QStringLiteral("QRL_T_TOTALPERIODO"), QStringLiteral("TOTAL NO PERÍODO:"), {110, 2, 45, 5});
    // Uses the same sum as the day's total but without the reset, so it runs over the whole
    // period.
    total(summary, QStringLiteral("QRE_TOTALPERIODO"), QStringLiteral("SUM(TOTALVENDAS)"), {155, 2, kLargura - 155, 5},
          kMoedaVendas);

    QRL_RAZAOEMPRESA = &rodape(r, QStringLiteral("Empresa:"), QStringLiteral("QRL_RAZAOEMPRESA"));
}

TRel_vendas::~TRel_vendas() = default;
