#pragma once
// The payables reports. TForm_rel_rec_pag: those of a supplier's payables: QRP_PAGAR_VEN_VENCI (open,
// overdue and to fall due), QRP_PAGAR_TODA (every instalment) and
// QRP_PAGAR_PAGO (settled), each over the rows of the payables window's
// supplier list. The printing window fills the labels named below through
// report->label(name) and hands one report to the print path.
//
// Every report: QRL_EMPRESA, QRL_CODFOR, QRL_NOMEFOR, QRL_TIPO (the filter's
// heading) and, in the page footer, QRL_RAZAO (the company's legal name).
// Totals: QRP_PAGAR_VEN_VENCI QRL_VENCIDO, QRL_AVENCER, QRL_TOTALGERAL;
// QRP_PAGAR_TODA QRL_APAGAR, QRL_PAGO; QRP_PAGAR_PAGO QRL_PAGO.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}

class TForm_rel_rec_pag {
public:
    // rows: N_DOC_PAG, DESCR_PAG, VENC_PAG, N_PARC_PAG, VLR_PAG, DATAPAG_PAG, TOTAL_PAG, CATEGORIA_PAG.
    explicit TForm_rel_rec_pag(db::ClientDataSet& rows);
    ~TForm_rel_rec_pag();
    TForm_rel_rec_pag(const TForm_rel_rec_pag&) = delete;
    TForm_rel_rec_pag& operator=(const TForm_rel_rec_pag&) = delete;

    std::unique_ptr<report::Report> QRP_PAGAR_VEN_VENCI;
    std::unique_ptr<report::Report> QRP_PAGAR_TODA;
    std::unique_ptr<report::Report> QRP_PAGAR_PAGO;
};

// The general list of the payables window, every supplier's instalments of a
// period: QRP_PAGGERAL with QRL_EMPRESA, QRL_MESANO_PAG (the period),
// QRL_TIPOGERAL_PAG (the filter and category), the totals QRL_APAGAR,
// QRL_PAGO and QRL_PAGOSPERIODO, and QRL_RAZAO.
class TRel_receberpagarfree {
public:
    // rows: N_DOC_PAG, NOME_FOR, VENC_PAG, N_PARC_PAG, VLR_PAG, DATAPAG_PAG, TOTAL_PAG, CATEGORIA_PAG.
    explicit TRel_receberpagarfree(db::ClientDataSet& rows);
    ~TRel_receberpagarfree();
    TRel_receberpagarfree(const TRel_receberpagarfree&) = delete;
    TRel_receberpagarfree& operator=(const TRel_receberpagarfree&) = delete;

    std::unique_ptr<report::Report> QRP_PAGGERAL;
};
