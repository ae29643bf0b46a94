/*
 * Lays out a portrait cash list once, in the constructor, and leaves it for the caller to fill and
 * print. The rows come from the caller's dataset, and one column table drives both the headings
 * and the detail cells, so the two stay aligned. The report works out the sub-total of each TIPO
 * group by itself. The shop name, operator, dates, filter and balance are empty labels reached
 * through the public pointers, and their captions have to be set before printing.
 */
#include "finance/unt_rel_caixa.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kCaixaColumns[] = {
    {"DATA", "DT_CAIXA", 0, 20},
    {"DESCRIÇÃO DO LANÇAMENTO", "DESCRICAO", 21, 84},
    {"VALOR", "TOTAL_PG", 106, 24, "#,##0.00", true},
    {"ESPÉCIE", "ESPECIE", 133, 24},
    {"CATEGORIA", "NOME_CAT", 158, 32},
};

} // namespace

TRel_caixa::TRel_caixa(db::ClientDataSet& rows)
    : QRP_CAIXA(std::make_unique<report::Report>(QStringLiteral("QRP_CAIXA")))
{
    report::Report& r = *QRP_CAIXA;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    // The rule at 34 mm is 2 mm high and ends exactly at the band's 36 mm, so another header line
    // needs a greater height here.
    report::Band& header = r.addBand(report::BandType::PageHeader, 36);
    QRL_EMPRESA = &header.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 130, 6});
    QRL_EMPRESA->setFontSize(12);
    QRL_EMPRESA->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE CAIXA"), {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_TIT_OPERADOR"), QStringLiteral("Operador:"), {0, 15, 20, 5}).setBold(true);
    QRL_OPERADOR = &header.addLabel(QStringLiteral("QRL_OPERADOR"), QString(), {21, 15, 60, 5});
    header.addLabel(QStringLiteral("QRL_TIT_PERIODO"), QStringLiteral("MOVIMENTO ENTRE:"), {90, 15, 36, 5})
        .setBold(true);
    QRL_DATA1 = &header.addLabel(QStringLiteral("QRL_DATA1"), QString(), {127, 15, 24, 5});
    header.addLabel(QStringLiteral("QRL_E"), QStringLiteral("E"), {152, 15, 5, 5});
    QRL_DATA2 = &header.addLabel(QStringLiteral("QRL_DATA2"), QString(), {158, 15, 24, 5});
    QRL_FILTRO = &header.addLabel(QStringLiteral("QRL_FILTRO"), QString(), {0, 21, 190, 5});
    report::addColumnHeadings(header, kCaixaColumns, 28);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 34, 190, 2});

    // A group lasts while TIPO keeps its value. Rows not ordered by it would split one kind into
    // several groups, each with its own sub-total.
    report::GroupBand& tipo = r.addGroup(QStringLiteral("TIPO"), 7);
    // Only 'C' reads as CRÉDITO; another value falls through to DÉBITO.
    tipo.addExpression(QStringLiteral("QRE_TIPO"), QStringLiteral("IF(TIPO = 'C', 'CRÉDITO', 'DÉBITO')"), {0, 1, 60, 5})
        .setBold(true);
    report::addColumnData(r.addBand(report::BandType::Detail, 5), kCaixaColumns);
    report::Band& subtotal = tipo.footer(8);
    subtotal
        .addLabel(QStringLiteral("QRL_SUBTOTAL"), QStringLiteral("Sub-Total......................:"), {50, 1, 55, 5})
        .setBold(true);
    // Same left, width and mask as the VALOR column, so the sub-total stands under the amounts it
    // adds; move the two together.
    auto& sum =
        subtotal.addExpression(QStringLiteral("QRE_SUBTOTAL"), QStringLiteral("SUM(TOTAL_PG)"), {106, 1, 24, 5});
    sum.setMask(QStringLiteral("#,##0.00"));
    sum.setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Without the reset the second group would go on from the first: groups of 100 and 30 would
    // print 100 and 130.
    sum.setResetAfterPrint(true);
    sum.setBold(true);

    report::Band& summary = r.addBand(report::BandType::Summary, 16);
    summary.addShape(QStringLiteral("QRS_LINHA_SALDO"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    summary.addLabel(QStringLiteral("QRL_TIT_SALDO"), QStringLiteral("SALDO CAIXA:"), {50, 3, 55, 6}).setBold(true);
    // The balance is a plain label, not an expression, because it follows the rule printed below
    // it and may differ from the sub-totals. With credits of 500, of which 100 are Permuta, and
    // debits of 200, the sub-totals are 300 apart but the balance is 200.
    QRL_SALDO = &summary.addLabel(QStringLiteral("QRL_SALDO"), QString(), {106, 3, 24, 6});
    QRL_SALDO->setBold(true);
    QRL_SALDO->setAlignment(Qt::AlignRight | Qt::AlignTop);
    summary.addLabel(QStringLiteral("QRL_NOTA_SALDO"),
                     QStringLiteral("(créditos sem Permuta e sem Saldo Anterior, menos os débitos sem Permuta)"),
                     {0, 10, 190, 5});

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer.addLabel(QStringLiteral("QRL_RODAPE"), QStringLiteral("QUIRANOVA"), {0, 1, 60, 5});
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_caixa::~TRel_caixa() = default;
