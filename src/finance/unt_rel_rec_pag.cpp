#include "finance/unt_rel_rec_pag.h"

#include "platform/report/client_dataset_source.h"
#include "platform/report/column_table.h"

#include <span>
#include <utility>
#include <vector>

namespace {

// A4 portrait, 190 mm between the margins.
constexpr report::Column kSupplierListColumns[] = {
    {"Nº DOC.", "N_DOC_PAG", 0, 18},
    {"DESCRIÇÃO", "DESCR_PAG", 19, 48},
    {"VENCTO", "VENC_PAG", 68, 18},
    {"PARC", "N_PARC_PAG", 87, 9},
    {"VALOR", "VLR_PAG", 97, 21, "#,##0.00", true},
    {"DT PAGTO", "DATAPAG_PAG", 121, 18},
    {"TOTAL PAGO", "TOTAL_PAG", 140, 21, "#,##0.00", true},
    {"CATEGORIA", "CATEGORIA_PAG", 163, 27},
};

// The general list: every supplier's instalments.
constexpr report::Column kPagarGeralColumns[] = {
    {"Nº DOC.", "N_DOC_PAG", 0, 18},
    {"FORNECEDOR", "NOME_FOR", 19, 48},
    {"VENCTO", "VENC_PAG", 68, 18},
    {"PARC", "N_PARC_PAG", 87, 9},
    {"VALOR", "VLR_PAG", 97, 21, "#,##0.00", true},
    {"DT PAGTO", "DATAPAG_PAG", 121, 18},
    {"PAGO", "TOTAL_PAG", 140, 21, "#,##0.00", true},
    {"CATEGORIA", "CATEGORIA_PAG", 163, 27},
};

// (caption, label name) of each total of a report's summary.
using Totals = std::vector<std::pair<const char*, const char*>>;

// What the header says of the rows: a caption and the labels after it, and
// the label of the heading under it.
struct Subject {
    const char* caption;
    std::vector<std::pair<const char*, qreal>> labels; // name, width (mm)
    const char* heading;
};

std::unique_ptr<report::Report> payablesReport(const char* name, db::ClientDataSet& rows,
                                               std::span<const report::Column> columns, const Subject& subject,
                                               const Totals& totals)
{
    auto r = std::make_unique<report::Report>(QString::fromLatin1(name));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r->addBand(report::BandType::PageHeader, 36);
    auto& empresa = header.addLabel(QStringLiteral("QRL_EMPRESA"), QString(), {0, 0, 130, 6});
    empresa.setFontSize(12);
    empresa.setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title =
        header.addLabel(QStringLiteral("QRL_TITULO"), QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"), {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_TIT_ASSUNTO"), QString::fromUtf8(subject.caption), {0, 15, 26, 5})
        .setBold(true);
    qreal left = 27;
    for (const auto& [label, width] : subject.labels) {
        header.addLabel(QString::fromLatin1(label), QString(), {left, 15, width, 5});
        left += width + 1;
    }
    header.addLabel(QString::fromLatin1(subject.heading), QString(), {0, 21, 190, 5}).setBold(true);
    report::addColumnHeadings(header, columns, 28);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 34, 190, 2});

    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);

    report::Band& summary = r->addBand(report::BandType::Summary, 4 + 6 * qreal(totals.size()));
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    qreal top = 3;
    for (const auto& [caption, label] : totals) {
        summary
            .addLabel(QStringLiteral("QRL_TIT_") + QString::fromLatin1(label), QString::fromUtf8(caption),
                      {70, top, 50, 5})
            .setBold(true);
        auto& value = summary.addLabel(QString::fromLatin1(label), QString(), {121, top, 40, 5});
        value.setBold(true);
        value.setAlignment(Qt::AlignRight | Qt::AlignTop);
        top += 6;
    }

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    footer.addLabel(QStringLiteral("QRL_TIT_RAZAO"), QStringLiteral("Empresa:"), {0, 1, 18, 5});
    footer.addLabel(QStringLiteral("QRL_RAZAO"), QString(), {19, 1, 120, 5});
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

const Subject kFornecedor{"FORNECEDOR:", {{"QRL_CODFOR", 14}, {"QRL_NOMEFOR", 148}}, "QRL_TIPO"};

std::unique_ptr<report::Report> supplierReport(const char* name, db::ClientDataSet& rows, const Totals& totals)
{
    return payablesReport(name, rows, kSupplierListColumns, kFornecedor, totals);
}

} // namespace

TForm_rel_rec_pag::TForm_rel_rec_pag(db::ClientDataSet& rows)
    : QRP_PAGAR_VEN_VENCI(supplierReport(
        "QRP_PAGAR_VEN_VENCI", rows,
        {{"TOTAL VENCIDO:", "QRL_VENCIDO"}, {"TOTAL A VENCER:", "QRL_AVENCER"}, {"TOTAL GERAL:", "QRL_TOTALGERAL"}})),
      QRP_PAGAR_TODA(
          supplierReport("QRP_PAGAR_TODA", rows, {{"TOTAL A PAGAR:", "QRL_APAGAR"}, {"TOTAL PAGO:", "QRL_PAGO"}})),
      QRP_PAGAR_PAGO(supplierReport("QRP_PAGAR_PAGO", rows, {{"TOTAL PAGO:", "QRL_PAGO"}}))
{}

TForm_rel_rec_pag::~TForm_rel_rec_pag() = default;

TRel_receberpagarfree::TRel_receberpagarfree(db::ClientDataSet& rows)
    : QRP_PAGGERAL(payablesReport("QRP_PAGGERAL", rows, kPagarGeralColumns,
                                  {"PERÍODO:", {{"QRL_MESANO_PAG", 160}}, "QRL_TIPOGERAL_PAG"},
                                  {{"TOTAL A PAGAR:", "QRL_APAGAR"},
                                   {"TOTAL PAGO GERAL:", "QRL_PAGO"},
                                   {"PAGOS DO PERÍODO:", "QRL_PAGOSPERIODO"}}))
{}

TRel_receberpagarfree::~TRel_receberpagarfree() = default;
