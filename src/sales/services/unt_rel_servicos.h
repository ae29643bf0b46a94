#pragma once
// The report forms of the services: the technician's commission list, the
// services report of a period (printed by the main program's report panel),
// and the document of a concluded order (its products, then its services).
//
//   TRel_servicos rel;                                  // services report
//   rel.QRL_EMPRESA->setCaption(...); ...               // period, kind, legal name
//   rel.CDS_SERVICOS->setCommandText(report_sql::services(...)); set the params; open
//   registers::imprimirRelatorio(std::move(rel.QRP_RELSERV), "Relatório de Serviços");

#include "platform/report/report.h"
#include "sales/services/order_document.h"

#include <memory>

namespace db {
class ClientDataSet;
}
namespace report {
class Label;
}

class TRel_servicos {
public:
    // commission: the commission list's rows (N_ORDSV, DATA_ABR, DATA_CON,
    // DESC_SERV, QUT_SERV, VALOR, DESC_COMISS, VALORFINAL, COMISSAO_SERV); none
    // leaves QRP_COMISS_SERV out.
    explicit TRel_servicos(db::ClientDataSet* commission = nullptr);
    ~TRel_servicos();
    TRel_servicos(const TRel_servicos&) = delete;
    TRel_servicos& operator=(const TRel_servicos&) = delete;

    // Commission list (A4 portrait).
    std::unique_ptr<report::Report> QRP_COMISS_SERV;
    report::Label* QRL_EMPRESA_COMISS = nullptr;
    report::Label* QRL_TECNICO = nullptr;
    report::Label* QRL_DATA1_COMISS = nullptr;
    report::Label* QRL_DATA2_COMISS = nullptr;
    report::Label* QRL_RAZAO_COMISS = nullptr;

    // Services of a period, over CDS_SERVICOS (A4 portrait).
    std::shared_ptr<db::ClientDataSet> CDS_SERVICOS;
    std::unique_ptr<report::Report> QRP_RELSERV;
    report::Label* QRL_EMPRESA = nullptr;
    report::Label* QRL_TIPOREL = nullptr;
    report::Label* QRL_DATA1 = nullptr;
    report::Label* QRL_DATA2 = nullptr;
    report::Label* QRL_RAZAOSERV = nullptr;
};

namespace sales::services {

// The document of a concluded order: QRP_SERV_PROD_A4 on A4, QRP_SERV_PROD on A5.
std::unique_ptr<report::Report> concludedOrderReport(const OrderDocument& d, OrderSheet sheet);
// Printed on the receipt printer after the payment; the operator is told how it went.
void printConcludedOrder(const OrderDocument& d, OrderSheet sheet);
// Through the print dialog (preview or print).
void previewConcludedOrder(const OrderDocument& d, OrderSheet sheet);

} // namespace sales::services
