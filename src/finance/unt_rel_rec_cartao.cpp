/*
 * Completes a frame obtained from cardReportFrame, which supplies the report with its shop and
 * month labels, by adding the groups, the detail cells and the net sums. One helper makes both
 * sums of VlrLiquido; the sub-total is reset after each card, the total is not.
 */
#include "finance/unt_rel_rec_cartao.h"

#include "finance/card_report_frame.h"
#include "platform/report/elements.h"

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kColunasRecCartao[] = {
    {"RECEBE EM", "Entra_em", 0, 24},
    {"PEDIDO", "PED_VEND_CCART", 26, 20, "", true},
    {"PARC", "N_PARC_CCART", 50, 14, "", true},
    {"VLR. BRUTO", "VLR_PARC_BRUTA", 68, 30, "#,##0.00", true},
    {"VLR. LÍQUIDO", "VlrLiquido", 102, 30, "#,##0.00", true},
    {"EMITIU EM", "EMISSAO_CCART", 138, 24},
};

// Adds a caption and its sum, named from one stem: "TOTAL" gives QRL_TOTAL and QRE_TOTAL. The sum
// ends at 92 + 40 = 132 mm, the right edge of the net value column. It is returned so that the
// caller can choose whether it resets.
report::ExpressionText& addNetSum(report::Band& band, const char* name, const char* caption, qreal top)
{
    band.addLabel(QStringLiteral("QRL_") + QString::fromLatin1(name), QString::fromUtf8(caption), {40, top, 50, 5})
        .setBold(true);
    auto& sum = band.addExpression(QStringLiteral("QRE_") + QString::fromLatin1(name),
                                   QStringLiteral("SUM(VlrLiquido)"), {92, top, 40, 5});
    sum.setMask(QStringLiteral("R$ #,##0.00"));
    sum.setBold(true);
    sum.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return sum;
}

} // namespace

TRel_rec_cartao::TRel_rec_cartao(db::ClientDataSet& rows)
{
    finance::CardReportFrame frame = finance::cardReportFrame(
        QStringLiteral("QRP_REC_CARTAO"), QStringLiteral("VALORES A RECEBER DE VENDAS À CARTÃO"), rows, kColunasRecCartao);
    // Only ownership moves; the report stays at its address, so the two label pointers taken from
    // the frame remain good.
    QRP_REC_CARTAO = std::move(frame.report);
    QRL_EMPRESA = frame.shop;
    QRL_MES = frame.month;
    report::Report& r = *QRP_REC_CARTAO;

    report::GroupBand& card = r.addGroup(QStringLiteral("NOMECAR_CCART"), 7);
    card.addLabel(QStringLiteral("QRL_CARTAO"), QStringLiteral("Cartão:"), {0, 1, 16, 5}).setBold(true);
    card.addDataText(QStringLiteral("QRD_NOMECAR_CCART"), QStringLiteral("NOMECAR_CCART"), {17, 1, 100, 5})
        .setBold(true);
    // The reset keeps one card's net value out of the next card's sub-total.
    addNetSum(card.footer(7), "SUBTOTAL", "Sub-Total.........:", 1).setResetAfterPrint(true);
    // Within a card, the rows of one credit day stay together.
    r.addGroup(QStringLiteral("Entra_em"), 0);

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kColunasRecCartao);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
    addNetSum(summary, "TOTAL", "TOTAL..:", 2);
}

TRel_rec_cartao::~TRel_rec_cartao() = default;
