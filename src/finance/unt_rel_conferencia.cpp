/*
 * Builds two landscape lists of settlements, one for customers and one for suppliers, through a
 * single function that takes the rows, the column table and the label names. That function returns
 * the report and hands back its shop name and total labels through reference parameters, so the
 * public pointers are set when the constructor ends. Both labels start empty and wait for the
 * caller's captions. The supplier list also prints a sum that the report itself computes in the
 * page footer.
 */
#include "finance/unt_rel_conferencia.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

#include <span>

namespace {

// A4 landscape, 277 mm between the margins.
constexpr report::Column kReceberColumns[] = {
    {"PEDIDO", "CODPED_REC", 0, 18, "#000000"},
    {"CÓDIGO", "CODCLI_REC", 20, 16, "#00000"},
    {"CLIENTE", "NOME_CLI", 38, 80},
    {"PARC", "N_PARC", 120, 12},
    {"VENCTO", "VENC_REC", 134, 22},
    {"JUROS", "JUROS_REC", 158, 22, "#,##0.00", true},
    {"DESCTO", "DESC_REC", 182, 22, "#,##0.00", true},
    {"PAGO EM", "DATAPAG_REC", 206, 20},
    {"TOTAL REC.", "TOTAL_REC", 228, 24, "#,##0.00", true},
    {"DATA BAIXA", "DATA_BAIXA_REC", 254, 23},
};

// Left and width are in millimetres. The last column, 256 + 21, ends exactly on the 277 mm edge,
// so widening one column means taking the room from another.
constexpr report::Column kPagarColumns[] = {
    {"FORNECEDOR", "NOME_FOR", 0, 60},
    {"Nº DOC", "N_DOC_PAG", 61, 22},
    {"DESCRIÇÃO", "DESCR_PAG", 84, 70},
    {"PARC", "N_PARC_PAG", 155, 12},
    {"VENCTO", "VENC_PAG", 168, 22},
    {"JUROS", "JUROS_PAG", 191, 20, "#,##0.00", true},
    {"DESCONTO", "DESC_PAG", 212, 22, "#,##0.00", true},
    {"VLR. PAGO", "TOTAL_PAG", 235, 19, "#,##0.00", true},
    {"DATA BAIXA", "DATAPAG_PAG", 256, 21},
};

// One list: heading, columns, the total at the end; the labels it returns.
struct Labels {
    // Label names are read with fromLatin1, so keep them to plain ASCII.
    const char* empresa;
    const char* total;
    const char* footerSum = nullptr; // a sum the page footer prints too
};

// empresa and total are outputs: they receive the addresses of labels that belong to the returned
// report. Moving the unique_ptr leaves the report where it is, so the addresses hold until the
// report is destroyed.
std::unique_ptr<report::Report> conferencia(const QString& name, const QString& titulo, db::ClientDataSet& rows,
                                            std::span<const report::Column> columns, Labels names,
                                            report::Label*& empresa, report::Label*& total)
{
    auto r = std::make_unique<report::Report>(name);
    r->page().setPaper(report::Paper::A4);
    // The widths used below rest on this: 297 mm less two margins of 10 gives 277.
    r->page().setOrientation(QPageLayout::Landscape);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r->addBand(report::BandType::PageHeader, 24);
    empresa = &header.addLabel(QString::fromLatin1(names.empresa), QString(), {0, 0, 200, 6});
    empresa->setFontSize(12);
    empresa->setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {217, 0, 60, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), titulo, {0, 8, 277, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    report::addColumnHeadings(header, columns, 17);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 22, 277, 2});

    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);

    report::Band& summary = r->addBand(report::BandType::Summary, 10);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 277, 2});
    summary.addLabel(QStringLiteral("QRL_TITULO_TOTAL"), QStringLiteral("TOTAL...:"), {190, 3, 30, 5}).setBold(true);
    // Filled by the caller, not summed here; 222 + 55 brings its right edge to the margin.
    total = &summary.addLabel(QString::fromLatin1(names.total), QString(), {222, 3, 55, 5});
    total->setBold(true);
    total->setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {237, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    // A null footerSum leaves the page number alone in the footer. The sum takes 190 to 230 mm,
    // clear of the page number that starts at 237.
    if (names.footerSum) {
        auto& sum =
            footer.addExpression(QStringLiteral("QRE_RODAPE"), QString::fromLatin1(names.footerSum), {190, 1, 40, 5});
        sum.setMask(QStringLiteral("R$ #,##0.00"));
        sum.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    return r;
}

} // namespace

// In an initialiser list the reports, declared ahead of the labels, would be built first, and the
// nullptr defaults of the labels would then wipe the addresses conferencia had just stored.
TRel_conferencia::TRel_conferencia(db::ClientDataSet& receber, db::ClientDataSet& pagar)
{
    // Built here: the label pointers are members initialised before the body.
    QRP_CONFERENCIA_REC = conferencia(
        QStringLiteral("QRP_CONFERENCIA_REC"), QStringLiteral("RELATÓRIO DE CONFERÊNCIA DE BAIXAS DE CLIENTES"),
        receber, kReceberColumns, {"QRL_EMPRESAREC", "QRL_TOTALREC"}, QRL_EMPRESAREC, QRL_TOTALREC);
    QRP_CONFERENCIA_PAG = conferencia(
        QStringLiteral("QRP_CONFERENCIA_PAG"), QStringLiteral("RELATÓRIO DE CONFERÊNCIA DE BAIXAS DE FORNECEDORES"),
        pagar, kPagarColumns, {"QRL_EMPRESAPAG", "QRL_TOTALPAG", "SUM(TOTAL_PAG)"}, QRL_EMPRESAPAG, QRL_TOTALPAG);
}

TRel_conferencia::~TRel_conferencia() = default;
