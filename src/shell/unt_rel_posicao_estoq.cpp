/*
 * Builds the stock-position report over a dataset that the caller supplies and has to keep alive
 * while the report uses it. The constructor does all the work: it wraps the rows in an adapter,
 * then adds page header, detail, summary and page footer, keeping pointers to the labels whose
 * text comes from outside. Nothing is opened or totalled here, so the caller fills those captions
 * before handing the report on.
 */
#include "shell/unt_rel_posicao_estoq.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

namespace {

// A4 portrait, 190 mm between the margins. Each heading, in bold, fits its
// column whole: the date and cost columns need about 25 mm each.
constexpr report::Column kStockColumns[] = {
    {"CÓDIGO", "COD_PROD", 0, 16, "#00000"},
    {"DESCRIÇÃO DO PRODUTO", "NOME_PROD", 17, 60},
    {"FORNECEDOR", "NOME_FOR", 78, 40},
    {"ESTOQ", "ESTOQ_PROD", 119, 15, "", true},
    {"ÚLT.COMPRA", "DATA_ULT_COMPRA_PROD", 136, 26},
    {"CUSTO FINAL", "CUSTF_PROD", 164, 26, "#,##0.00", true},
};

} // namespace

TRel_posicao_estoq::TRel_posicao_estoq(db::ClientDataSet& rows)
    : QRP_POSICAO_ESTOQ(std::make_unique<report::Report>(QStringLiteral("QRP_POSICAO_ESTOQ")))
{
    report::Report& r = *QRP_POSICAO_ESTOQ;
    r.page().setPaper(report::Paper::A4);
    r.page().setMargins(10, 10, 10, 10);
    // Shared ownership lets the adapter live on with the report after this container is gone; the
    // dataset behind it is only referenced by the caller's object.
    r.setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r.addBand(report::BandType::PageHeader, 30);
    // Company, title and column headings sit in the page header rather than in a title band, so
    // they repeat on each page.
    QRL_EMPRESA_POSICAO_ESTOQ =
        &header.addLabel(QStringLiteral("QRL_EMPRESA_POSICAO_ESTOQ"), QString(), {0, 0, 130, 6});
    QRL_EMPRESA_POSICAO_ESTOQ->setFontSize(12);
    QRL_EMPRESA_POSICAO_ESTOQ->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DA POSIÇÃO DE ESTOQUE ATUAL"),
                                  {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // "LISTAR" is a starting text. A caption set in its place should stay under 32 mm, where
    // QRL_TIPO_LISTAGEM begins.
    QRL_LISTADOPOR = &header.addLabel(QStringLiteral("QRL_LISTADOPOR"), QStringLiteral("LISTAR"), {0, 15, 30, 5});
    QRL_LISTADOPOR->setAutoSize(true);
    QRL_TIPO_LISTAGEM =
        &header.addLabel(QStringLiteral("QRL_TIPO_LISTAGEM"), QStringLiteral("Todos os Produtos"), {32, 15, 120, 5});
    // Headings and detail data are both laid out from kStockColumns, so a column is moved or
    // resized in that table alone. The headings start at 23 mm, leaving 5 mm before the rule at
    // 28.
    report::addColumnHeadings(header, kStockColumns, 23);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 28, 190, 2});

    report::addColumnData(r.addBand(report::BandType::Detail, 5), kStockColumns);

    report::Band& summary = r.addBand(report::BandType::Summary, 14);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    summary.addLabel(QStringLiteral("QRL_TITULO_ITENS"), QStringLiteral("TOTAL DE ÍTENS:"), {0, 3, 40, 5})
        .setBold(true);
    // Both totals are plain labels, not expressions over the rows: they print empty unless the
    // caller sets them, and they do not follow later changes in the dataset.
    QRL_TOTALITENS = &summary.addLabel(QStringLiteral("QRL_TOTALITENS"), QString(), {42, 3, 30, 5});
    summary.addLabel(QStringLiteral("QRL_TITULO_ESTOQUE"), QStringLiteral("TOTAL NO ESTOQUE:"), {0, 8, 40, 5})
        .setBold(true);
    QRL_TOTALPROD = &summary.addLabel(QStringLiteral("QRL_TOTALPROD"), QString(), {42, 8, 30, 5});

    report::Band& footer = r.addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
}

TRel_posicao_estoq::~TRel_posicao_estoq() = default;
