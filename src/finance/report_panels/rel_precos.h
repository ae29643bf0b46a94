#pragma once
// The price tables: retail, wholesale and the two promotional ones, one
// layout over the products with a supplier, a class and a subclass, grouped
// by class and subclass.
//
//   TRel_precos rel(DM->CONEX);
//   rel.openData();
//   std::unique_ptr<report::Report>& r = rel.QRP_TABELAPRE;
//   r->find<report::Label>("QRL_EMPRESA")->setCaption(shopName);   // and QRL_RAZAO
//   shell::imprimirRelatorio(std::move(r), subtitle);
//
// The container owns the rows: free it after the print path returns.

#include "platform/report/report.h"

#include <memory>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

class TRel_precos {
public:
    explicit TRel_precos(db::Connection& connection);
    ~TRel_precos();
    TRel_precos(const TRel_precos&) = delete;
    TRel_precos& operator=(const TRel_precos&) = delete;

    void openData();

    std::unique_ptr<db::ClientDataSet> CDS_TABPRE;

    // Each with the labels QRL_EMPRESA (shop name) and QRL_RAZAO (legal name).
    std::unique_ptr<report::Report> QRP_TABELAPRE; // "TABELA DE PREÇOS VAREJO"
    std::unique_ptr<report::Report> QRP_TABELAPRE_ATA; // "TABELA DE PREÇOS ATACADO"
    std::unique_ptr<report::Report> QRP_TABELAPRE_PROMO;
    std::unique_ptr<report::Report> QRP_TABELAPRE_ATA_PROMO;
};
