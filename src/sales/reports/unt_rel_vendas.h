#pragma once
// The sales report: the items sold in a period, one group per day with its
// sub-total, discounts and total, and the period's total.
//
//   TRel_vendas rel(std::make_shared<report::ClientDataSetSource>(*CDS_VENDAS));
//   rel.QRL_EMPRESA->setCaption(shopName);        // and the other captions
//   registers::imprimirRelatorio(std::move(rel.QRP_VENDAS), "Relatório de Vendas");

#include "platform/report/report.h"

#include <memory>

namespace report {
class DataSource;
class Label;
} // namespace report

class TRel_vendas {
public:
    // rows: N_PED_VEN, CODPROD_VD, NOMEPROD_VD, NOME_FOR, QT_VD, VLR_VD,
    // TOTALVENDAS, DESC_VD, MODO_VEN, DATA_VD (ordered by DATA_VD).
    explicit TRel_vendas(std::shared_ptr<report::DataSource> rows);
    ~TRel_vendas();
    TRel_vendas(const TRel_vendas&) = delete;
    TRel_vendas& operator=(const TRel_vendas&) = delete;

    std::unique_ptr<report::Report> QRP_VENDAS;

    // Captions the printing window fills.
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_DATA1 = nullptr;
    report::Label* QRL_DATA2 = nullptr;
    report::Label* QRL_TIPOPESQUISA = nullptr;
    report::Label* QRL_VENDEDOR = nullptr;
    report::Label* QRL_MODO = nullptr;
    report::Label* QRL_RAZAOEMPRESA = nullptr;
};
