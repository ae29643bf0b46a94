#pragma once
// The stock-position report (QRP_POSICAO_ESTOQ of the report container
// TRel_diversos3), printed from the general search's stock panel over the
// panel's dataset as it stands.
//
//   TRel_posicao_estoq rel(*CDS_POSI);
//   rel.QRL_EMPRESA_POSICAO_ESTOQ->setCaption(shopName);
//   ...                                           // the other captions
//   shell::usarImpressoraDeRelatorios(*rel.QRP_POSICAO_ESTOQ);
//   shell::imprimirRelatorio(std::move(rel.QRP_POSICAO_ESTOQ), subtitle);
//
// The report owns its rows' adapter: it may outlive this container.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_posicao_estoq {
public:
    // rows: COD_PROD, NOME_PROD, NOME_FOR, ESTOQ_PROD, DATA_ULT_COMPRA_PROD, CUSTF_PROD.
    explicit TRel_posicao_estoq(db::ClientDataSet& rows);
    ~TRel_posicao_estoq();
    TRel_posicao_estoq(const TRel_posicao_estoq&) = delete;
    TRel_posicao_estoq& operator=(const TRel_posicao_estoq&) = delete;

    std::unique_ptr<report::Report> QRP_POSICAO_ESTOQ;

    // Captions the printing window fills (they belong to QRP_POSICAO_ESTOQ).
    report::Label* QRL_EMPRESA_POSICAO_ESTOQ = nullptr;
    report::Label* QRL_LISTADOPOR = nullptr;
    report::Label* QRL_TIPO_LISTAGEM = nullptr; // "Todos os Produtos" until set
    report::Label* QRL_TOTALITENS = nullptr;
    report::Label* QRL_TOTALPROD = nullptr;
};
