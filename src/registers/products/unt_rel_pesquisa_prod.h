#pragma once
// The printed list of the product search (QRP_PESQUISA): the rows of the
// search's list as they stand.
//
//   TRel_pesquisa_prod rel(*CDS_PESQPROD, tradeNames);
//   rel.QRL_EMPRESA_IMPRI_PESQ->setCaption(shopName);
//   print path (std::move(rel.QRP_PESQUISA), "Relatório de Pesquisa de Produtos");

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_pesquisa_prod {
public:
    // tradeNames: the supplier column prints NOME_FAN instead of NOME_FOR.
    TRel_pesquisa_prod(db::ClientDataSet& rows, bool tradeNames);
    ~TRel_pesquisa_prod();
    TRel_pesquisa_prod(const TRel_pesquisa_prod&) = delete;
    TRel_pesquisa_prod& operator=(const TRel_pesquisa_prod&) = delete;

    std::unique_ptr<report::Report> QRP_PESQUISA;
    report::Label* QRL_EMPRESA_IMPRI_PESQ = nullptr;
};
