#pragma once
// The cash report of the backup window's "RELATÓRIOS GERENCIAIS" panel: the
// entries of a period chosen by category, kind and operator, and the balance
// of the period's movement.

#include "platform/base/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class ClientDataSet;
class Connection;
} // namespace db

namespace finance {

struct CashReportFilter {
    QDate from, to; // DT_CAIXA, both days included
    std::optional<int> category; // none: every category
    QString kind; // ESPECIE; empty: every kind
    qint64 operatorCode = 0; // 0: every operator
};

// Opens rows on the listed entries (TOTAL_PG above 0, as the cash book lists
// them), credits first, by kind and day: DT_CAIXA, DESCRICAO, TOTAL_PG, TIPO,
// ESPECIE, NOME_CAT. throws db::Error
void openCashReport(db::ClientDataSet& rows, const CashReportFilter& filter);

// The period's movement: credits that are neither barter ("Permuta") nor a
// carried balance ("SLD_ANT", which repeats the days before) minus the debits
// that are not barter.
base::Currency cashReportBalance(db::Connection& c, const CashReportFilter& filter);

} // namespace finance
