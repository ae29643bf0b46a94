#pragma once
// The printed cheque list of the control of cheques and cards: the shop's
// name, a title, what was searched, the rows as the list holds them, and the
// total.

#include "platform/report/report.h"

#include <QString>

#include <memory>

namespace db {
class ClientDataSet;
}

namespace finance {

struct ListHeading {
    QString shop; // the shop's trade name
    QString searched; // what the list holds ("Bom para Hoje", a period...)
    QString total; // the total as the window shows it
};

// rows: the cheque list (PROPRI_CHQ, PED_VEND_CHQ, EMISSAO_CHQ, N_CHQ, VALOR_CHQ,
// BOMPARA_CHQ, BANCO, STATUS_CHQ, DATA_POSTADO, VEZ, DATA_COMPEN).
std::unique_ptr<report::Report> chequeListReport(db::ClientDataSet& rows, const ListHeading& heading);

} // namespace finance
