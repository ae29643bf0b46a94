#pragma once
// The receivable and payable list reports.
//
// TForm_rel_rec_pag, payables: those of a supplier's payables: QRP_PAGAR_VEN_VENCI (open,
// overdue and to fall due), QRP_PAGAR_TODA (every instalment) and
// QRP_PAGAR_PAGO (settled), each over the rows of the payables window's
// supplier list. The printing window fills the labels named below through
// report->label(name) and hands one report to the print path.
//
// Every report: QRL_EMPRESA, QRL_CODFOR, QRL_NOMEFOR, QRL_TIPO (the filter's
// heading) and, in the page footer, QRL_RAZAO (the company's legal name).
// Totals: QRP_PAGAR_VEN_VENCI QRL_VENCIDO, QRL_AVENCER, QRL_TOTALGERAL;
// QRP_PAGAR_TODA QRL_APAGAR, QRL_PAGO; QRP_PAGAR_PAGO QRL_PAGO.

#include "finance/payable_rules.h"
#include "platform/report/report.h"

#include <array>
#include <memory>

namespace db {
class ClientDataSet;
}

// TForm_rel_rec_pag, receivables: one customer's list, over the register's
// first list: QRP_RECEBER (open), QRP_TODAS (all), QRP_REBIDO (received) and
// QRP_RECATRASO (overdue). Labels: customer code, name, kind, shop name and
// legal name, and the totals:
//   QRP_RECEBER   QRL_CODCLI, QRL_NOMECLI, QRL_TIPO, QRL_NOMELOJA_RECE, QRL_RAZAO_REC;
//                 QRL_VENCIDO, QRL_AVENCER, QRL_TOTALGERAL
//   QRP_TODAS     QRL_CODCLI_TODAS, QRL_NOMECLI_TODAS, QRL_TIPO_TODAS, QRL_NOMELOJA_TODAS,
//                 QRL_RAZAO_TODA2; QRL_RECEBER, QRL_RECEBIDO
//   QRP_REBIDO    QRL_CODCLI_RECEBIDO, QRL_NOMECLI_RECEBIDO, QRL_TIPO_RECEBIDO, QRP_TIPO_RECEBIDO
//                 (shop name), QRL_RAZAO_PED; QRL_RECEBIDO2
//   QRP_RECATRASO QRL_CODCLI_ATRASO, QRL_NOMECLI_ATRASO, QRL_TIPO_ATRASO, QRL_NOMELOJA_RECE_ATRASO,
//                 QRL_RAZAO_ATRASO; QRL_TOTAL_ATRASO
// and QRP_RECGERAL over the general list: QRL_NOMELOJA_GERAL, QRL_DATA1,
// QRL_DATA2, QRL_TIPO_GERAL, QRL_RAZAO_GERAL, the totals QRL_TOTALRECEBER and
// QRL_TOTALRECEBIDO, and the "DETALHAMENTO" block (kDetalhamentoReceber).

// The "DETALHAMENTO" block of the general lists: the settled, open, overdue
// and within-the-term shares of what the list holds, each "R$ 0,00 | 0%".
struct ParteDetalhamento {
    const char* caption;
    const char* label;
    finance::Bar finance::Bars::*bar; // the share it shows
};
using Detalhamento = std::array<ParteDetalhamento, 4>;
extern const Detalhamento kDetalhamentoReceber; // QRL_RC, QRL_AR, QRL_AT, QRL_DP
extern const Detalhamento kDetalhamentoPagar; // QRL_PG, QRL_AP, QRL_AT, QRL_DP
void preencherDetalhamento(report::Report& r, const Detalhamento& shares, const finance::Bars& bars);

class TForm_rel_rec_pag {
public:
    // rows: N_DOC_PAG, DESCR_PAG, VENC_PAG, N_PARC_PAG, VLR_PAG, DATAPAG_PAG, TOTAL_PAG, CATEGORIA_PAG.
    explicit TForm_rel_rec_pag(db::ClientDataSet& rows);
    // conslanc: the first list (DESCR_REC, VENC_REC, N_PARC, VLR_REC, ATRASO, DESC_REC, JUROS_REC,
    // DATAPAG_REC, TOTAL_REC); recgeral: the general list (CODCLI_REC, NOME_CLI, CODPED_REC, N_PARC,
    // VLR_REC, VENC_REC, Atraso, DATAPAG_REC, TOTAL_REC).
    TForm_rel_rec_pag(db::ClientDataSet& conslanc, db::ClientDataSet& recgeral);
    ~TForm_rel_rec_pag();
    TForm_rel_rec_pag(const TForm_rel_rec_pag&) = delete;
    TForm_rel_rec_pag& operator=(const TForm_rel_rec_pag&) = delete;

    std::unique_ptr<report::Report> QRP_PAGAR_VEN_VENCI;
    std::unique_ptr<report::Report> QRP_PAGAR_TODA;
    std::unique_ptr<report::Report> QRP_PAGAR_PAGO;

    std::unique_ptr<report::Report> QRP_RECEBER;
    std::unique_ptr<report::Report> QRP_TODAS;
    std::unique_ptr<report::Report> QRP_REBIDO;
    std::unique_ptr<report::Report> QRP_RECATRASO;
    std::unique_ptr<report::Report> QRP_RECGERAL;
};

// The general list of the payables window, every supplier's instalments of a
// period: QRP_PAGGERAL with QRL_EMPRESA, QRL_MESANO_PAG (the period),
// QRL_TIPOGERAL_PAG (the filter and category), the totals QRL_APAGAR,
// QRL_PAGO and QRL_PAGOSPERIODO, QRL_RAZAO, and the "DETALHAMENTO" block
// (kDetalhamentoPagar).
class TRel_receberpagarfree {
public:
    // rows: N_DOC_PAG, NOME_FOR, VENC_PAG, N_PARC_PAG, VLR_PAG, DATAPAG_PAG, TOTAL_PAG, CATEGORIA_PAG.
    explicit TRel_receberpagarfree(db::ClientDataSet& rows);
    ~TRel_receberpagarfree();
    TRel_receberpagarfree(const TRel_receberpagarfree&) = delete;
    TRel_receberpagarfree& operator=(const TRel_receberpagarfree&) = delete;

    std::unique_ptr<report::Report> QRP_PAGGERAL;
};
