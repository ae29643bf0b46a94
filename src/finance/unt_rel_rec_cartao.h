#pragma once
// What the cards bring in during a month (QRP_REC_CARTAO), per card and per
// credit day, with each card's net sub-total; printed by the card control
// over its receivables list (the calculated fields included):
//
//   TRel_rec_cartao rel(*CDS_CONSCARTAO);
//   rel.QRL_EMPRESA->setCaption(shopName);
//   rel.QRL_MES->setCaption("MARÇO/2025");
//   shell::imprimirRelatorio(std::move(rel.QRP_REC_CARTAO), subtitle);

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_rec_cartao {
public:
    // rows ordered by card and day: NOMECAR_CCART, Entra_em, PED_VEND_CCART,
    // N_PARC_CCART, VLR_PARC_BRUTA, VlrLiquido, EMISSAO_CCART.
    explicit TRel_rec_cartao(db::ClientDataSet& rows);
    ~TRel_rec_cartao();
    TRel_rec_cartao(const TRel_rec_cartao&) = delete;
    TRel_rec_cartao& operator=(const TRel_rec_cartao&) = delete;

    std::unique_ptr<report::Report> QRP_REC_CARTAO;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_MES = nullptr;
};
