/*
 * Builds the receivable and payable lists from one layout function, listReport, which is given the
 * columns, the header labels and the totals as data. Thin helpers fix those arguments for a
 * supplier's or a customer's list, and the general lists call it directly and then append a block
 * of shares under their totals. Nothing here filters rows or computes amounts: each report prints
 * its dataset as it stands. Captions left empty are filled later by label name, which makes the
 * names in these tables a contract with the code that prints.
 */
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
    // Placed from left to right in this order, with 1 mm between them.
    std::vector<std::pair<const char*, qreal>> labels; // name, width (mm)
    const char* heading;
};

// The names of the labels every list report has, and its title.
struct Frame {
    // The title is read as UTF-8 and may carry accents; the two label names go through fromLatin1
    // and should stay ASCII.
    const char* titulo;
    const char* empresa; // the shop's name, top left
    const char* razao; // the legal name, in the page footer
};

// Shared by the supplier lists and the general payables list, so the same label names exist in
// several reports and must be looked up on the right one.
const Frame kPagar{"RELATÓRIO DE CONTAS A PAGAR", "QRL_EMPRESA", "QRL_RAZAO"};

// Lays out page header, detail, summary and page footer, and leaves the shop name, subject,
// heading, totals and legal name empty. Callers that extend the result rely on its summary and
// page footer bands being there.
std::unique_ptr<report::Report> listReport(const char* name, db::ClientDataSet& rows,
                                           std::span<const report::Column> columns, const Frame& frame,
                                           const Subject& subject, const Totals& totals)
{
    auto r = std::make_unique<report::Report>(QString::fromLatin1(name));
    r->page().setPaper(report::Paper::A4);
    r->page().setMargins(10, 10, 10, 10);
    r->setDataSource(std::make_shared<report::ClientDataSetSource>(rows));

    report::Band& header = r->addBand(report::BandType::PageHeader, 36);
    auto& empresa = header.addLabel(QString::fromLatin1(frame.empresa), QString(), {0, 0, 130, 6});
    empresa.setFontSize(12);
    empresa.setBold(true);
    header
        .addSystemData(QStringLiteral("QRS_EMISSAO"), report::SystemDataKind::Date, {140, 0, 50, 5},
                       QStringLiteral("Emissão: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& title = header.addLabel(QStringLiteral("QRL_TITULO"), QString::fromUtf8(frame.titulo), {0, 8, 190, 6});
    title.setBold(true);
    title.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header.addLabel(QStringLiteral("QRL_TIT_ASSUNTO"), QString::fromUtf8(subject.caption), {0, 15, 26, 5})
        .setBold(true);
    // The caption takes the first 26 mm. For a supplier the code then runs from 27 to 41 and the
    // name from 42 to 190, the right margin; wider labels would run past it.
    qreal left = 27;
    for (const auto& [label, width] : subject.labels) {
        header.addLabel(QString::fromLatin1(label), QString(), {left, 15, width, 5});
        left += width + 1;
    }
    header.addLabel(QString::fromLatin1(subject.heading), QString(), {0, 21, 190, 5}).setBold(true);
    report::addColumnHeadings(header, columns, 28);
    header.addShape(QStringLiteral("QRS_LINHA"), report::ShapeKind::HorizontalLine, {0, 34, 190, 2});

    report::addColumnData(r->addBand(report::BandType::Detail, 5), columns);

    // Each total takes a 6 mm line. Three totals give 22 mm: the lines start at 3, 9 and 15, and
    // the last ends at 20. Change the step here and in the loop together.
    report::Band& summary = r->addBand(report::BandType::Summary, 4 + 6 * qreal(totals.size()));
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, 190, 2});
    qreal top = 3;
    for (const auto& [caption, label] : totals) {
        // The fixed caption gets the prefix, as in QRL_TIT_QRL_VENCIDO, which leaves the bare name
        // to the value label that the caller looks up.
        summary
            .addLabel(QStringLiteral("QRL_TIT_") + QString::fromLatin1(label), QString::fromUtf8(caption),
                      {70, top, 50, 5})
            .setBold(true);
        // Ends at 161 mm, the right edge of the column of paid totals in both payables tables.
        auto& value = summary.addLabel(QString::fromLatin1(label), QString(), {121, top, 40, 5});
        value.setBold(true);
        value.setAlignment(Qt::AlignRight | Qt::AlignTop);
        top += 6;
    }

    report::Band& footer = r->addBand(report::BandType::PageFooter, 6);
    footer.addLabel(QStringLiteral("QRL_TIT_RAZAO"), QStringLiteral("Empresa:"), {0, 1, 18, 5});
    footer.addLabel(QString::fromLatin1(frame.razao), QString(), {19, 1, 120, 5});
    footer
        .addSystemData(QStringLiteral("QRS_PAGINA"), report::SystemDataKind::PageNumber, {150, 1, 40, 5},
                       QStringLiteral("Pág.: "))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    return r;
}

// The widths fill the line exactly: 27 + 14 + 1 + 148 = 190.
const Subject kFornecedor{"FORNECEDOR:", {{"QRL_CODFOR", 14}, {"QRL_NOMEFOR", 148}}, "QRL_TIPO"};

// The supplier lists differ only in report name and totals; columns, title and header labels are
// fixed here.
std::unique_ptr<report::Report> supplierReport(const char* name, db::ClientDataSet& rows, const Totals& totals)
{
    return listReport(name, rows, kSupplierListColumns, kPagar, kFornecedor, totals);
}

// One customer's instalments, the list of the register's first tab.
constexpr report::Column kCustomerListColumns[] = {
    {"DESCRIÇÃO", "DESCR_REC", 0, 55},
    {"VENCTO", "VENC_REC", 56, 17, "dd/mm/yy"},
    {"PARC", "N_PARC", 74, 9},
    {"VALOR", "VLR_REC", 84, 20, "#,##0.00", true},
    {"ATRASO", "ATRASO", 105, 13, "", true},
    {"DESCTO", "DESC_REC", 119, 16, "#,##0.00", true},
    {"JUROS *", "JUROS_REC", 136, 16, "#,##0.00", true},
    {"DT PAGTO", "DATAPAG_REC", 154, 17, "dd/mm/yy"},
    {"TOTAL PAGO", "TOTAL_REC", 172, 18, "#,##0.00", true},
};

// Every customer's instalments, the general list.
constexpr report::Column kGeneralListColumns[] = {
    {"CÓDIGO", "CODCLI_REC", 0, 13, "#00000"},
    {"CLIENTE", "NOME_CLI", 14, 52},
    {"PEDIDO", "CODPED_REC", 67, 13, "#00000"},
    {"PARC", "N_PARC", 81, 9},
    {"VALOR", "VLR_REC", 91, 19, "#,##0.00", true},
    {"VENCTO", "VENC_REC", 112, 16, "dd/mm/yy"},
    {"ATRASO", "Atraso", 129, 13, "", true},
    {"DT PAGTO", "DATAPAG_REC", 144, 17, "dd/mm/yy"},
    {"RECEBIDO", "TOTAL_REC", 162, 28, "#,##0.00", true},
};

// Explains the asterisk in the "JUROS *" heading of the customer columns, so the two belong
// together.
const char* const kNotaJuros =
    "( * ) Valores de Juros serão calculados no ato do pagamento de acordo com os dias em Atraso";

// A list of one customer: "CLIENTE:" code and name, the kind under it.
std::unique_ptr<report::Report> customerReport(const char* name, db::ClientDataSet& rows, const Frame& frame,
                                               const char* codigo, const char* nome, const char* tipo,
                                               const Totals& totals)
{
    // codigo, nome and tipo are label names, not values. They vary from one customer report to the
    // next, unlike those of the supplier lists.
    auto r =
        listReport(name, rows, kCustomerListColumns, frame, {"CLIENTE:", {{codigo, 14}, {nome, 148}}, tipo}, totals);
    report::Band* footer = r->band(report::BandType::PageFooter);
    // The footer from listReport is 6 mm high. The note starts at 6 and ends at 10, so the band
    // has to grow to hold it below the legal name and page number.
    footer->setHeight(11);
    footer->addLabel(QStringLiteral("QRL_NOTA_JUROS"), QString::fromUtf8(kNotaJuros), {0, 6, 190, 4}).setFontSize(7);
    return r;
}

// The "DETALHAMENTO" block under a general list's totals, one line per share.
void addDetalhamento(report::Report& r, const Detalhamento& shares)
{
    // Needs a report from listReport, whose summary band already has the height its totals call
    // for; the block is placed from that height.
    report::Band* summary = r.band(report::BandType::Summary);
    // With two totals the band is 16 mm high, so the title goes at 18 and the four shares at 24,
    // 30, 36 and 42.
    qreal top = summary->height() + 2;
    summary->addLabel(QStringLiteral("QRL_TIT_DETALHAMENTO"), QStringLiteral("DETALHAMENTO"), {70, top, 50, 5})
        .setBold(true);
    top += 6;
    for (const ParteDetalhamento& share : shares) {
        summary->addLabel(QStringLiteral("QRL_TIT_") + QString::fromLatin1(share.label),
                          QString::fromUtf8(share.caption), {70, top, 50, 5});
        summary->addLabel(QString::fromLatin1(share.label), QString(), {121, top, 40, 5})
            .setAlignment(Qt::AlignRight | Qt::AlignTop);
        top += 6;
    }
    // The band must grow to take in the new lines: after the last share top is 48, which gives a
    // height of 49.
    summary->setHeight(top + 1);
}

} // namespace

// The same table creates the labels and later fills them, so a name changed here changes in both
// places. The member pointer picks the share whose text each line shows.
const Detalhamento kDetalhamentoReceber{{{"Recebido ( no período ).:", "QRL_RC", &finance::Bars::pg},
                                         {"A Receber", "QRL_AR", &finance::Bars::ap},
                                         {"Atrasado", "QRL_AT", &finance::Bars::at},
                                         {"Dentro do Prazo", "QRL_DP", &finance::Bars::dp}}};
// Differs from the receivables table in the first two lines; overdue and within-the-term keep the
// labels QRL_AT and QRL_DP, each in its own report.
const Detalhamento kDetalhamentoPagar{{{"Pago ( no período):", "QRL_PG", &finance::Bars::pg},
                                       {"A Pagar", "QRL_AP", &finance::Bars::ap},
                                       {"Atrasado", "QRL_AT", &finance::Bars::at},
                                       {"Dentro do Prazo", "QRL_DP", &finance::Bars::dp}}};

// Pass the table the report was built with. A payables report has QRL_PG but no QRL_RC, so the
// receivables table would ask it for a label it does not hold. Only the text of each share is used
// here, as it comes in bars.
void preencherDetalhamento(report::Report& r, const Detalhamento& shares, const finance::Bars& bars)
{
    for (const ParteDetalhamento& share : shares)
        r.label(QString::fromLatin1(share.label))->setCaption((bars.*share.bar).text);
}

// Builds the three supplier reports over the same rows and leaves the five receivables pointers
// null. Since the reports do not select rows, the caller has to have the dataset hold what the
// chosen report is about, such as settled instalments for QRP_PAGAR_PAGO.
TForm_rel_rec_pag::TForm_rel_rec_pag(db::ClientDataSet& rows)
    : QRP_PAGAR_VEN_VENCI(supplierReport(
        "QRP_PAGAR_VEN_VENCI", rows,
        {{"TOTAL VENCIDO:", "QRL_VENCIDO"}, {"TOTAL A VENCER:", "QRL_AVENCER"}, {"TOTAL GERAL:", "QRL_TOTALGERAL"}})),
      QRP_PAGAR_TODA(
          supplierReport("QRP_PAGAR_TODA", rows, {{"TOTAL A PAGAR:", "QRL_APAGAR"}, {"TOTAL PAGO:", "QRL_PAGO"}})),
      QRP_PAGAR_PAGO(supplierReport("QRP_PAGAR_PAGO", rows, {{"TOTAL PAGO:", "QRL_PAGO"}}))
{}

// The counterpart for receivables: four reports share conslanc, one uses recgeral, and the three
// payables pointers stay null. Label names differ from report to report, so a caller cannot reuse
// one set for all. In QRP_REBIDO two names are close: QRP_TIPO_RECEBIDO is the shop name and
// QRL_TIPO_RECEBIDO the heading.
TForm_rel_rec_pag::TForm_rel_rec_pag(db::ClientDataSet& conslanc, db::ClientDataSet& recgeral)
    : QRP_RECEBER(customerReport("QRP_RECEBER", conslanc,
                                 {"RELATÓRIO DE CONTAS A RECEBER", "QRL_NOMELOJA_RECE", "QRL_RAZAO_REC"}, "QRL_CODCLI",
                                 "QRL_NOMECLI", "QRL_TIPO",
                                 {{"Total Vencido", "QRL_VENCIDO"},
                                  {"Total a Vencer", "QRL_AVENCER"},
                                  {"Total Vencido+A Vencer", "QRL_TOTALGERAL"}})),
      QRP_TODAS(customerReport("QRP_TODAS", conslanc,
                               {"RELATÓRIO DE CONTAS A RECEBER", "QRL_NOMELOJA_TODAS", "QRL_RAZAO_TODA2"},
                               "QRL_CODCLI_TODAS", "QRL_NOMECLI_TODAS", "QRL_TIPO_TODAS",
                               {{"Total a Receber", "QRL_RECEBER"}, {"Total Recebido", "QRL_RECEBIDO"}})),
      QRP_REBIDO(customerReport(
          "QRP_REBIDO", conslanc, {"RELATÓRIO DE CONTAS A RECEBER", "QRP_TIPO_RECEBIDO", "QRL_RAZAO_PED"},
          "QRL_CODCLI_RECEBIDO", "QRL_NOMECLI_RECEBIDO", "QRL_TIPO_RECEBIDO", {{"Total Recebido", "QRL_RECEBIDO2"}})),
      QRP_RECATRASO(customerReport(
          "QRP_RECATRASO", conslanc, {"RELATÓRIO DE CONTAS A RECEBER", "QRL_NOMELOJA_RECE_ATRASO", "QRL_RAZAO_ATRASO"},
          "QRL_CODCLI_ATRASO", "QRL_NOMECLI_ATRASO", "QRL_TIPO_ATRASO", {{"Total a Receber", "QRL_TOTAL_ATRASO"}})),
      QRP_RECGERAL(listReport("QRP_RECGERAL", recgeral, kGeneralListColumns,
                              {"RELATÓRIO DE CONTAS A RECEBER", "QRL_NOMELOJA_GERAL", "QRL_RAZAO_GERAL"},
                              {"PERÍODO:", {{"QRL_DATA1", 24}, {"QRL_DATA2", 60}}, "QRL_TIPO_GERAL"},
                              {{"Total a Receber", "QRL_TOTALRECEBER"}, {"Total Recebido Geral", "QRL_TOTALRECEBIDO"}}))
{
    // Has to follow listReport, which sizes the summary for the two totals; the shares then go
    // below them.
    addDetalhamento(*QRP_RECGERAL, kDetalhamentoReceber);
}

TForm_rel_rec_pag::~TForm_rel_rec_pag() = default;

// Uses the supplier lists' frame, and columns at the same positions with NOME_FOR in place of the
// description. The period is a single label of 160 mm, where the general receivables list has two
// date labels.
TRel_receberpagarfree::TRel_receberpagarfree(db::ClientDataSet& rows)
    : QRP_PAGGERAL(listReport("QRP_PAGGERAL", rows, kPagarGeralColumns, kPagar,
                              {"PERÍODO:", {{"QRL_MESANO_PAG", 160}}, "QRL_TIPOGERAL_PAG"},
                              {{"TOTAL A PAGAR:", "QRL_APAGAR"},
                               {"TOTAL PAGO GERAL:", "QRL_PAGO"},
                               {"PAGOS DO PERÍODO:", "QRL_PAGOSPERIODO"}}))
{
    // Three totals make the summary 22 mm high, so here the block's title lands at 24 and the band
    // ends up at 55.
    addDetalhamento(*QRP_PAGGERAL, kDetalhamentoPagar);
}

TRel_receberpagarfree::~TRel_receberpagarfree() = default;
