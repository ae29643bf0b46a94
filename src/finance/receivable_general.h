#pragma once
// The receivables register's general list: every customer's instalments by
// period, status and customer activity, and the sums shown under it. The
// period, the day and the days late are bound parameters.

#include "finance/payable_rules.h"
#include "platform/base/money.h"
#include "platform/db/bound_statement.h"

#include <QDate>

#include <functional>
#include <optional>

namespace db {
class ClientDataSet;
class SqlQuery;
} // namespace db

namespace finance {

// The status filters of the general list.
enum class FiltroRecGeral {
    TodaMovimentacao, // "Toda Movimentação": due in the period, open or received
    Recebidas, // "Todas Recebidas": received in the period
    AReceber, // "Todas a Receber": open, due in the period
    EmAtraso, // "Em Atraso": open, due in the period and at least diasAtraso days late
};

struct ConsultaGeral {
    // The period (both inclusive); none for "Qualquer período".
    std::optional<QDate> de, ate;
    FiltroRecGeral filtro = FiltroRecGeral::AReceber;
    int diasAtraso = 1; // "maior ou igual a" that many days (EmAtraso)
    bool semInativos = true; // leaves out customers with ATIVO_CLI = 'N'
    QDate hoje;
};

// The list: RECEBER's columns with NOME_CLI and E_MAIL_CLI, by due date
// (received ones by payment date).
db::BoundStatement generalReceivables(const ConsultaGeral& c);

// The calculated field "Atraso": today - VENC_REC in days when the due date
// lies before today, paid or not; empty otherwise.
void addAtraso(db::ClientDataSet& list, std::function<QDate()> hoje);

// What the general tab sums.
struct ReceivableSums {
    base::Currency aReceber; // open rows of the list: VLR_REC
    base::Currency recebidoGeral; // received rows of the list: TOTAL_REC
    base::Currency recebidosPeriodo; // received within the period, whatever the due date
    base::Currency atrasado; // open rows of the list due before today
    base::Currency noPrazo; // open rows of the list due today or later
};
// The sums of the list's rows in one aggregate, and what was received in the
// period (every payment when there is no period).
db::BoundStatement generalSums(const ConsultaGeral& c);
db::BoundStatement receivedInPeriod(const ConsultaGeral& c);
ReceivableSums readReceivableSums(const db::SqlQuery& sums, const db::SqlQuery& received);

// RC (received), AT (overdue), DP (within the term) and AR (to receive) as
// shares of everything the list holds.
Bars receivableBars(const ReceivableSums& sums, int maxWidth);

// The days of the "Em Atraso" choices ("01" ... "365").
QStringList diasDeAtraso();

} // namespace finance
