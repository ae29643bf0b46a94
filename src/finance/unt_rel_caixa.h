#pragma once
// The cash report QRP_CAIXA: the entries of the chosen period grouped as
// credits and debits, each group with its sub-total, and the period's
// balance at the end.
//
//   TRel_caixa rel(*CDS_RELCAIXA);             // rows of finance::openCashReport
//   rel.QRL_OPERADOR->setCaption(...);          // and the period, the balance
//   registers::imprimirRelatorio(std::move(rel.QRP_CAIXA), subtitle);

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_caixa {
public:
    // rows: DT_CAIXA, DESCRICAO, TOTAL_PG, TIPO, ESPECIE, NOME_CAT ordered by TIPO.
    explicit TRel_caixa(db::ClientDataSet& rows);
    ~TRel_caixa();
    TRel_caixa(const TRel_caixa&) = delete;
    TRel_caixa& operator=(const TRel_caixa&) = delete;

    std::unique_ptr<report::Report> QRP_CAIXA;

    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_OPERADOR = nullptr;
    report::Label* QRL_DATA1 = nullptr;
    report::Label* QRL_DATA2 = nullptr;
    report::Label* QRL_FILTRO = nullptr; // category and kind chosen
    report::Label* QRL_SALDO = nullptr;
};
