#pragma once
// The stock balance (QRP_BALANCO of the report container "CONTROLE DE
// RELATÓRIOS"): the products with their stock and an empty box for counting
// by hand, grouped by class or by supplier.
//
//   TRel_balanco rel(*rows, Agrupamento::Fornecedor);
//   rel.QRL_NOME_EMPRESA_BALANCO->setCaption(legalName);
//   shell::imprimirRelatorio(std::move(rel.QRP_BALANCO), subtitle);
//
// The rows come ordered by the group's key (finance::relatorios::balanco).

#include "finance/report_panels/report_panel_sql.h"
#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_balanco {
public:
    // rows: COD_PROD, NOME_PROD, NOME_FOR, NOME_CLA, CODFOR_PROD,
    // CODCLASSE_PROD, ESTOQ_PROD. By supplier, the group header shows the
    // supplier and the column "CLASSE DO PRODUTO" the class.
    TRel_balanco(db::ClientDataSet& rows, finance::relatorios::Agrupamento agrupamento);

    std::unique_ptr<report::Report> QRP_BALANCO;
    report::Label* QRL_NOME_EMPRESA_BALANCO = nullptr;
};
