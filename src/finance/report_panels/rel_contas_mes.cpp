/*
 * Lays out the monthly receivables and payables reports through one shared builder, which differs
 * per report only in its columns and in the names of four elements. Each constructor hands its own
 * base part to montarContasDoMes, which stores pointers to the labels there while it creates the
 * bands, and keeps the finished report. The caller then writes the captions through those pointers
 * and sets the total with definirTotal, all before printing.
 */
#include "finance/report_panels/rel_contas_mes.h"

#include "finance/report_panels/report_layout.h"

namespace finance::relatorios {
namespace {

// The customer's code and name share the heading "CLIENTE".
constexpr report::Column kReceber[] = {
    {"CLIENTE", "CODCLI_REC", 0, 14, "#00000"},
    {"", "NOME_CLI", 15, 50},
    {"VENCTO", "VENC_REC", 66, 19},
    {"PARC", "N_PARC", 86, 9},
    {"VALOR", "VLR_REC", 96, 19, "#,##0.00", true},
    {"DESCTO", "DESC_REC", 116, 16, "#,##0.00", true},
    {"JUROS", "JUROS_REC", 133, 16, "#,##0.00", true},
    {"DT PAGTO", "DATAPAG_REC", 151, 19},
    {"PAGO", "TOTAL_REC", 171, 19, "#,##0.00", true},
};

// The two numbers are left edge and width in millimetres. The last column must end within the 190
// mm of kLargura: here 164 + 26 = 190, and in kReceber 171 + 19 = 190.
constexpr report::Column kPagar[] = {
    {"Nº DOC.", "N_DOC_PAG", 0, 20},
    {"FORNECEDOR", "NOME_FOR", 21, 48},
    {"VENCTO", "VENC_PAG", 70, 19},
    {"PARC", "N_PARC_PAG", 90, 9},
    {"VALOR", "VLR_PAG", 100, 20, "#,##0.00", true},
    {"DT PAGTO", "DATAPAG_PAG", 122, 19},
    {"PAGO", "TOTAL_PAG", 142, 20, "#,##0.00", true},
    {"CATEGORIA", "CATEGORIA_PAG", 164, 26},
};

// Names of the elements that differ between the two reports; the other elements carry the same
// name in both.
struct NomesDasContas {
    const char* tipo;
    const char* mes;
    const char* total;
    const char* razao;
};

// Runs inside a member initialiser of the derived class. The base part is already constructed by
// then, so the pointers written to captions are not reset to nullptr afterwards.
std::unique_ptr<report::Report> montarContasDoMes(ContasDoMesRelatorio& captions, const char* nome,
                                                  db::ClientDataSet& rows, std::span<const report::Column> columns,
                                                  const NomesDasContas& nomes)
{
    auto r = relatorioA4(nome, rows);

    report::Band& title = r->addBand(report::BandType::Title, 20);
    captions.QRL_EMPRESA = &nomeDaLoja(title, "QRL_EMPRESA");
    captions.QRL_TIPOGERAL = &tituloCentrado(title, nomes.tipo, "RELATÓRIO DE CONTAS ", 8);
    title.addLabel(QStringLiteral("QRL_TIT_MES"), QStringLiteral("MÊS:"), {0, 14, 12, 5}).setBold(true);
    captions.QRL_MESANO = &title.addLabel(QString::fromLatin1(nomes.mes), QString(), {13, 14, 80, 5});
    captions.QRL_MESANO->setBold(true);

    report::Band& header = r->addBand(report::BandType::ColumnHeader, 7);
    colunas(header, 0, r->addBand(report::BandType::Detail, 5), columns);

    report::Band& summary = r->addBand(report::BandType::Summary, 9);
    summary.addShape(QStringLiteral("QRS_LINHA_TOTAL"), report::ShapeKind::HorizontalLine, {0, 0, kLargura, 1});
    captions.QRL_NOMETOTAL = &summary.addLabel(QString::fromLatin1(nomes.total), QString(), {80, 2, 60, 5});
    captions.QRL_NOMETOTAL->setBold(true);
    // The constant 0 stands in until definirTotal supplies the real expression; without that call
    // the summary shows zero.
    captions.QRE_TOTAL = &summary.addExpression(QStringLiteral("QRE_TOTAL"), QStringLiteral("0"), {141, 2, 49, 5});
    captions.QRE_TOTAL->setMask(QStringLiteral("R$ #,##0.00"));
    captions.QRE_TOTAL->setBold(true);
    captions.QRE_TOTAL->setAlignment(Qt::AlignRight | Qt::AlignTop);

    captions.QRL_RAZAO = &rodape(*r, "Empresa:", nomes.razao, "PÁG.: ");
    return r;
}

} // namespace
} // namespace finance::relatorios

// Works through pointers into the report, so the report must still exist. Moving its unique_ptr
// leaves them valid, destroying the report does not.
void ContasDoMesRelatorio::definirTotal(const QString& caption, const QString& expressao)
{
    QRL_NOMETOTAL->setCaption(caption);
    QRE_TOTAL->setExpression(expressao);
}

TRel_recgeral_mes::TRel_recgeral_mes(db::ClientDataSet& rows)
    : QRP_RECGERAL(
        finance::relatorios::montarContasDoMes(*this, "QRP_RECGERAL", rows, finance::relatorios::kReceber,
                                               {"QRL_TIPOGERAL", "QRL_MESANO", "QRL_NOMETOTAL", "QRL_RAZAO_RECGERAL"}))
{}

TRel_paggeral_mes::TRel_paggeral_mes(db::ClientDataSet& rows)
    : QRP_PAGGERAL(finance::relatorios::montarContasDoMes(
        *this, "QRP_PAGGERAL", rows, finance::relatorios::kPagar,
        {"QRL_TIPOGERAL_PAG", "QRL_MESANO_PAG", "QRL_NOMETOTALPAG", "QRL_RAZAO_PAGGERAL"}))
{}
