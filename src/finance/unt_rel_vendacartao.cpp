/*
 * Lays out the printed list of card sales for one data set. The same column table is handed to the
 * shared page frame and to the detail band, so a column is moved or added in one place. The
 * constructor does all the building; the caller then fills the two labels and moves the report
 * out.
 */
#include "finance/unt_rel_vendacartao.h"

#include "finance/card_report_frame.h"
#include "platform/report/elements.h"

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kColunasVendaCartao[] = {
    {"NOME DO CARTÃO", "NOMECAR_CCART", 0, 60},
    {"EMITIU EM", "EMISSAO_CCART", 62, 24},
    {"VALOR TOTAL", "VALOR_CCART", 88, 30, "#,##0.00", true},
    {"TIPO", "TIPO_CCART", 122, 12},
    {"Nº PARC", "N_PARC_CCART", 136, 18, "", true},
    {"Nº PEDIDO", "PED_VEND_CCART", 158, 24, "", true},
};

} // namespace

TRel_vendacartao::TRel_vendacartao(db::ClientDataSet& rows)
{
    finance::CardReportFrame frame = finance::cardReportFrame(
        QStringLiteral("QRP_VENDACARTAO"), QStringLiteral("RELATÓRIO DE VENDAS A CARTÃO"), rows, kColunasVendaCartao);
    QRP_VENDACARTAO = std::move(frame.report);
    QRL_EMPRESA = frame.shop;
    QRL_MES = frame.month;
    report::Report& r = *QRP_VENDACARTAO;

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kColunasVendaCartao);

    report::Band& summary = r.addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 1});
    summary.addLabel(QStringLiteral("QRL_TOTAL"), QStringLiteral("TOTAL..:"), {40, 2, 40, 5}).setBold(true);
    // The box runs from 80 to 118 mm, the right edge of the VALOR TOTAL column (88 + 30), so the
    // right-aligned sum stands under the amounts it adds. Moving that column means moving this box
    // too.
    auto& total =
        summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("SUM(VALOR_CCART)"), {80, 2, 38, 5});
    total.setMask(QStringLiteral("R$ #,##0.00"));
    total.setBold(true);
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_vendacartao::~TRel_vendacartao() = default;
