#pragma once
// The monthly lists of receivables (QRP_RECGERAL) and payables
// (QRP_PAGGERAL) printed from the class window's panels: every customer's or
// supplier's instalments of one month, open or settled, with one total.
//
//   TRel_recgeral_mes rel(*rows);
//   rel.QRL_EMPRESA->setCaption(shopName);       // and the other captions
//   rel.definirTotal("Total a Receber......", "SUM(VLR_REC)");
//   shell::imprimirRelatorio(std::move(rel.QRP_RECGERAL), subtitle);
//
// The report owns its rows' adapter; the rows must outlive the print.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class ExpressionText;
class Label;
} // namespace report

// The captions and the summary both monthly reports share.
struct ContasDoMesRelatorio {
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_TIPOGERAL = nullptr; // "RELATÓRIO DE CONTAS " and the kind
    report::Label* QRL_MESANO = nullptr; // month name "/" year
    report::Label* QRL_NOMETOTAL = nullptr;
    report::ExpressionText* QRE_TOTAL = nullptr;
    report::Label* QRL_RAZAO = nullptr; // the legal name in the footer

    // The summary's caption and its expression over the rows.
    void definirTotal(const QString& caption, const QString& expressao);
};

class TRel_recgeral_mes : public ContasDoMesRelatorio {
public:
    // rows: CODCLI_REC, NOME_CLI, VENC_REC, N_PARC, VLR_REC, DESC_REC,
    // JUROS_REC, DATAPAG_REC, TOTAL_REC.
    explicit TRel_recgeral_mes(db::ClientDataSet& rows);
    std::unique_ptr<report::Report> QRP_RECGERAL;
};

class TRel_paggeral_mes : public ContasDoMesRelatorio {
public:
    // rows: N_DOC_PAG, NOME_FOR, VENC_PAG, N_PARC_PAG, VLR_PAG, DATAPAG_PAG,
    // TOTAL_PAG, CATEGORIA_PAG.
    explicit TRel_paggeral_mes(db::ClientDataSet& rows);
    std::unique_ptr<report::Report> QRP_PAGGERAL;
};
