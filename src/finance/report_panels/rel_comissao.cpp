/*
 * Builds the commission report: the shop's name on top, a title with period and seller, the sales
 * as columns, and a summary with totals. The constructor leaves the shop, date and seller captions
 * empty and keeps pointers to those labels; the caller sets them before it moves the report out.
 * The sums are expressions inside the report, taken from the same rows as the lines.
 */
#include "finance/report_panels/rel_comissao.h"

#include "finance/report_panels/report_layout.h"

namespace finance::relatorios {
namespace {

// After the heading and the field name come the left edge and the width. The money columns start
// at 38 and 64 with width 24, and the totals in the summary repeat those numbers, so a column that
// moves must take its total with it.
constexpr report::Column kComissao[] = {
    {"PEDIDO", "N_PED_VEN", 0, 16, "#00000"},
    {"DATA", "DATA_VD", 17, 20},
    {"TOTAL", "TOTALVENDIDO", 38, 24, "#,##0.00", true},
    {"COMISSAO", "TOTALCOMISSAO", 64, 24, "#,##0.00", true},
    {"FORMA PAGTO", "FORM_PG_VEN", 91, 34},
    {"MEIO PAGTO", "MEIO_PAGTO_VEN", 126, 44},
    {"MODO", "MODO", 171, 19},
};

// Adds one bold, right-aligned expression to the band. An empty mask is passed for the number of
// sales, where the money format would add decimals.
report::ExpressionText& totalDaComissao(report::Band& band, const char* nome, const QString& expressao,
                                        const QRectF& mm, const QString& mascara)
{
    auto& total = band.addExpression(QString::fromLatin1(nome), expressao, mm);
    total.setMask(mascara);
    total.setBold(true);
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return total;
}

} // namespace
} // namespace finance::relatorios

TRel_comissao::TRel_comissao(db::ClientDataSet& rows)
{
    using namespace finance::relatorios;
    QRP_COMISSAO = relatorioA4("QRP_COMISSAO", rows);
    report::Report& r = *QRP_COMISSAO;

    report::Band& header = r.addBand(report::BandType::PageHeader, 8);
    QRL_NOMELOJA_COMISSAO = &header.addLabel(QStringLiteral("QRL_NOMELOJA_COMISSAO"), QString(), {0, 0, kLargura, 6});
    QRL_NOMELOJA_COMISSAO->setFontSize(12);
    QRL_NOMELOJA_COMISSAO->setBold(true);
    QRL_NOMELOJA_COMISSAO->setClipped(true);

    report::Band& title = r.addBand(report::BandType::Title, 14);
    // Returns a reference to the new label so its address can be kept for the captions set later.
    // Fixed captions are read as UTF-8 because of their accents.
    const auto bold = [&title](const char* nome, const char* caption, const QRectF& mm) -> report::Label& {
        auto& label = title.addLabel(QString::fromLatin1(nome), QString::fromUtf8(caption), mm);
        label.setBold(true);
        return label;
    };
    bold("QRL_TITULO", "RELATÓRIO DE COMISSÃO DE VENDAS NO PERÍODO DE:", {0, 1, 112, 5});
    QRP_DATA1 = &bold("QRP_DATA1", "", {113, 1, 22, 5});
    bold("QRL_ATE", "ATÉ", {136, 1, 9, 5});
    QRP_DATA2 = &bold("QRP_DATA2", "", {146, 1, 22, 5});
    bold("QRL_TIT_VENDEDOR", "VENDEDOR:", {0, 7, 24, 5});
    QRL_CODVENDEDOR = &bold("QRL_CODVENDEDOR", "", {25, 7, 14, 5});
    QRL_VENDEDOR = &bold("QRL_VENDEDOR", "", {40, 7, 150, 5});

    report::Band& columns = r.addBand(report::BandType::ColumnHeader, 7);
    // The detail band is created inside the call because nothing else here needs it; headings and
    // fields are both placed from kComissao, so they can't drift apart.
    colunas(columns, 0, r.addBand(report::BandType::Detail, 5), kComissao);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    summary.addLabel(QStringLiteral("QRL_TOTAIS"), QStringLiteral("TOTAIS..........:"), {0, 2, 37, 5}).setBold(true);
    // Left edge 38 and width 24 are those of the TOTAL column, so the sum stands under its
    // figures; the commission sum below does the same at 64.
    totalDaComissao(summary, "QRE_TOTALVENDIDO", QStringLiteral("SUM(TOTALVENDIDO)"), {38, 2, 24, 5},
                    QStringLiteral("#,##0.00"));
    totalDaComissao(summary, "QRE_TOTALCOMISSAO", QStringLiteral("SUM(TOTALCOMISSAO)"), {64, 2, 24, 5},
                    QStringLiteral("#,##0.00"));
    // Prints the number of sales directly before the words "Venda(s)": it ends at 91 + 14 = 105
    // and the label starts at 106.
    totalDaComissao(summary, "QRE_VENDAS", QStringLiteral("COUNT"), {91, 2, 14, 5}, QString());
    summary.addLabel(QStringLiteral("QRL_VENDAS"), QStringLiteral("Venda(s)"), {106, 2, 25, 5}).setBold(true);

    report::Band& footer = r.addBand(report::BandType::PageFooter, 7);
    footer.addShape(QStringLiteral("QRS_LINHA_RODAPE"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    footer.addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {0, 1.5, 60, 5},
                         QStringLiteral("Emissão: "));
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1.5, 40, 5},
                       QStringLiteral("PÁG.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}
