/*
 * Turns a caller's dataset into a printable A4 report in one of three layouts, selected by an
 * integer kind. Each layout is a constant column table, and the same table feeds the headings and
 * the detail cells, so the two stay aligned. build() picks the report name and table, stacks the
 * page header, detail, summary and footer bands, and passes ownership to the caller. Nothing is
 * summed or looked up here: the company, search, period and total texts come ready-made in the
 * captions.
 */
#include "registers/products/unt_rel_histprod.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

namespace hist_report {

namespace {

// The two numbers in each row are the left edge and the width. Columns here are one unit apart:
// the first ends at 0+22=22 and the next starts at 23. The last ends at 167+23=190, the length of
// the ruled lines, so widening one column means moving or narrowing its neighbours.
constexpr report::Column kSold[] = {
    {"   DATA", "DATA_VEN", 0, 22},
    {"PEDIDO", "N_PED_VEN", 23, 16, "#00000"},
    {"CÓDIGO", "CODPROD_VD", 40, 16, "#00000"},
    {"PRODUTO", "NOMEPROD_VD", 57, 70},
    {"QT", "QT_VD", 128, 14, "", true},
    {"Vlr. Vendido", "VALOR_VENDIDO", 143, 23, "#,##0.00", true},
    {"TOTAL", "TOTAL_VENDIDO", 167, 23, "#,##0.00", true},
};
constexpr report::Column kBought[] = {
    {"DATA", "DATAC_COM", 0, 22},
    {"FORNECEDOR", "NOMFOR_COM", 23, 40},
    {"CÓD.", "CODPROD_CD", 64, 14, "#00000"},
    {"PRODUTO", "NOMEPROD_CD", 79, 55},
    {"QT", "QT_CD", 135, 12, "", true},
    {"Custo Final", "CUSTF_CD", 148, 20, "#,##0.00", true},
    {"TOTAL", "TOTAL_CALC", 169, 21, "#,##0.00", true},
};
// Gaps are two units here (0+18=18, next at 20), and the last column ends at 152+25=177, short of
// the 190 line.
constexpr report::Column kStock[] = {
    {"CÓDIGO", "COD_PROD", 0, 18, "#00000"},
    {"PRODUTO", "NOME_PROD", 20, 130},
    {"ESTOQ.", "ESTOQ_PROD", 152, 25, "", true},
};

} // namespace

// Any kind other than 1 or 2 gets the stock title, the same fallback build() uses for the name and
// the columns.
QString title(int kind)
{
    const QString base = QStringLiteral("Histórico de Produtos");
    if (kind == 1)
        return base + QStringLiteral(" - Produto Vendidos");
    if (kind == 2)
        return base + QStringLiteral(" - Produtos Comprados");
    return base + QStringLiteral(" - em Estoque");
}

std::unique_ptr<report::Report> build(int kind, db::ClientDataSet& rows, const Captions& captions)
{
    const QString name = kind == 1 ? QStringLiteral("QRP_HISTVENDIDO")
        : kind == 2                ? QStringLiteral("QRP_HISTCOMPRADO")
                                   : QStringLiteral("QRP_HISTESTOQ");
    // The tables differ in length, so each branch is wrapped in a span to give the conditional one
    // common type. The arrays are constants with static storage, so the span stays valid
    // throughout.
    std::span<const report::Column> columns = kind == 1 ? std::span<const report::Column>(kSold)
        : kind == 2                                     ? std::span<const report::Column>(kBought)
                                                        : std::span<const report::Column>(kStock);
    auto r = std::make_unique<report::Report>(name);
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    // The height must hold everything placed below: headings start at 28 and the rule occupies 33
    // to 35, inside the 36 reserved.
    report::Band& header = r->addBand(report::BandType::PageHeader, 36);
    auto& t = header.addLabel(QStringLiteral("QRL_TITULO"), title(kind), {0, 0, 190, 7});
    t.setBold(true);
    t.setFontSize(13);
    t.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_EMPRESA"), captions.empresa, {0, 8, 130, 5}).setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 8, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_PESQPOR_T"), QStringLiteral("PESQUISA POR:"), {0, 14, 30, 5}).setBold(true);
    header.addLabel(QStringLiteral("QRL_PESQPOR"), captions.pesquisaPor + QStringLiteral("  ") + captions.valor,
                    {31, 14, 159, 5});
    header.addLabel(QStringLiteral("QRL_PERIODO_T"), QStringLiteral("PERÍODO:"), {0, 20, 30, 5}).setBold(true);
    header.addLabel(QStringLiteral("QRL_PERIODO"), captions.data1 + QStringLiteral(" E ") + captions.data2,
                    {31, 20, 100, 5});
    report::addColumnHeadings(header, columns, 28);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 33, 190, 2});

    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);

    report::Band& summary = r->addBand(report::BandType::Summary, 10);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    summary
        .addLabel(QStringLiteral("QRL_TOTAL_T"),
                  kind == 3 ? QStringLiteral("Saldo Total Estoque:") : QStringLiteral("TOTAL..:"), {100, 3, 45, 5})
        .setBold(true);
    // Printed as received, so the caller must supply a total that matches the rows and is already
    // formatted.
    summary.addLabel(QStringLiteral("QRL_TOTAL"), captions.total, {146, 3, 44, 5})
        .setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

} // namespace hist_report
