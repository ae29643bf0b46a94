#pragma once
// The purchases report: the items bought in a period, one group per day with
// its total, and the period's total.
//
//   TRel_compras rel(std::make_shared<report::ClientDataSetSource>(*CDS_COMPRAS));
//   rel.QRL_EMPRESA->setCaption(shopName);        // and the other captions
//   registers::imprimirRelatorio(std::move(rel.QRP_COMPRAS), "Relatório de Compras");

#include "platform/report/report.h"

#include <memory>

namespace report {
class DataSource;
class Label;
} // namespace report

class TRel_compras {
public:
    // rows: CODCOMPRA_CD, NOMEPROD_CD, QT_CD, CUST_CD, IPI_CD, FRETE_CD,
    // C_EXTRA_CD, CUSTF_CD, DATAC_COM (ordered by DATAC_COM).
    explicit TRel_compras(std::shared_ptr<report::DataSource> rows);
    ~TRel_compras();
    TRel_compras(const TRel_compras&) = delete;
    TRel_compras& operator=(const TRel_compras&) = delete;

    std::unique_ptr<report::Report> QRP_COMPRAS;

    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_DATA1 = nullptr;
    report::Label* QRL_DATA2 = nullptr;
    report::Label* QRL_FORNECEDOR = nullptr;
    report::Label* QRL_RAZAOEMPRESA = nullptr;
};
