#include "finance/unt_rel_conferencia.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

#include <span>

namespace {

// A4 landscape, 277 mm between the margins.
constexpr report::Column kReceberColumns[] = {
    {"PEDIDO", "CODPED_REC", 0, 16, "#000000"},
    {"CÓDIGO", "CODCLI_REC", 17, 15, "#00000"},
    {"CLIENTE", "NOME_CLI", 33, 66},
    {"PARC", "N_PARC", 100, 10},
    {"MEIO PAGTO", "MEIO_PAGTO_REC", 111, 28},
    {"VENC.", "VENC_REC", 140, 20},
    {"JUROS", "JUROS_REC", 161, 20, "#,##0.00", true},
    {"DESCONTO", "DESC_REC", 182, 22, "#,##0.00", true},
    {"PAGO EM", "DATAPAG_REC", 206, 20},
    {"RECEBIDO", "TOTAL_REC", 227, 24, "#,##0.00", true},
    {"BAIXA", "DATA_BAIXA_REC", 254, 23},
};

constexpr report::Column kPagarColumns[] = {
    {"FORNECEDOR", "NOME_FOR", 0, 60},
    {"Nº DOC.", "N_DOC_PAG", 61, 22},
    {"DESCRIÇÃO", "DESCR_PAG", 84, 58},
    {"PARC", "N_PARC_PAG", 143, 10},
    {"ESPECIE", "ESPECIE_PAG", 154, 24},
    {"VENCTO", "VENC_PAG", 179, 20},
    {"JUROS", "JUROS_PAG", 200, 18, "#,##0.00", true},
    {"DESCONTO", "DESC_PAG", 219, 19, "#,##0.00", true},
    {"VLR. PAGO", "TOTAL_PAG", 239, 19, "#,##0.00", true},
    {"DATA BAIXA", "DATAPAG_PAG", 259, 18},
};

// One list: heading, columns, the total at the end; the labels it returns.
struct Labels {
    const char* empresa;
    const char* total;
};

std::unique_ptr<report::Report> conferencia(const QString& name, const QString& titulo, db::ClientDataSet& rows,
                                            std::span<const report::Column> columns, Labels names,
                                            report::Label*& empresa, report::Label*& total)
{
    auto r = std::make_unique<report::Report>(name);
    r->page().setPaper(report::Paper::A4);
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
    summary.addLabel(QStringLiteral("QRL_TITULO_TOTAL"), QStringLiteral("TOTAL....:"), {190, 3, 30, 5}).setBold(true);
    total = &summary.addLabel(QString::fromLatin1(names.total), QString(), {222, 3, 55, 5});
    total->setBold(true);
    total->setAlignment(Qt::AlignRight | Qt::AlignTop);

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {237, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

} // namespace

TRel_conferencia::TRel_conferencia(db::ClientDataSet& receber, db::ClientDataSet& pagar)
{
    // Built here: the label pointers are members initialised before the body.
    QRP_CONFERENCIA_REC =
        conferencia(QStringLiteral("QRP_CONFERENCIA_REC"), QStringLiteral("CONFERÊNCIA DE BAIXAS DE CLIENTES"), receber,
                    kReceberColumns, {"QRL_EMPRESAREC", "QRL_TOTALREC"}, QRL_EMPRESAREC, QRL_TOTALREC);
    QRP_CONFERENCIA_PAG =
        conferencia(QStringLiteral("QRP_CONFERENCIA_PAG"), QStringLiteral("CONFERÊNCIA DE BAIXAS DE FORNECEDORES"),
                    pagar, kPagarColumns, {"QRL_EMPRESAPAG", "QRL_TOTALPAG"}, QRL_EMPRESAPAG, QRL_TOTALPAG);
}

TRel_conferencia::~TRel_conferencia() = default;
