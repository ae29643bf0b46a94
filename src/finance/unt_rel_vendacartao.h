#pragma once
// The card sales of a month on paper (QRP_VENDACARTAO), printed by the card
// control over the list it shows:
//
//   TRel_vendacartao rel(*DM->CDS_CARTAO);
//   rel.QRL_EMPRESA->setCaption(shopName);
//   rel.QRL_MES->setCaption("FEVEREIRO/2025");
//   shell::imprimirRelatorio(std::move(rel.QRP_VENDACARTAO), subtitle);

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_vendacartao {
public:
    // rows: NOMECAR_CCART, EMISSAO_CCART, VALOR_CCART, TIPO_CCART, N_PARC_CCART, PED_VEND_CCART.
    explicit TRel_vendacartao(db::ClientDataSet& rows);
    ~TRel_vendacartao();
    TRel_vendacartao(const TRel_vendacartao&) = delete;
    TRel_vendacartao& operator=(const TRel_vendacartao&) = delete;

    std::unique_ptr<report::Report> QRP_VENDACARTAO;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_MES = nullptr;
};
