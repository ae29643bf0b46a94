#pragma once
// The payables register's arithmetic and texts apart from its window: the
// filters of a supplier's list and their totals, the protest term, the period
// of the general tab and its bars.

#include "platform/base/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace finance {

// The filters of the supplier list.
enum class FiltroPagar {
    AVencerVencidas, // "Todas a Vencer/Vencidas": open instalments
    TodaMovimentacao, // "Toda Movimentação": every instalment
    TodasPagas, // "Todas pagas": settled instalments
};

// The sums a supplier's instalments give (one query for every filter).
struct PayableSums {
    base::Currency vencido; // open, due before today: VLR_PAG
    base::Currency aVencer; // open, due today or later: VLR_PAG
    base::Currency pagoPositivo; // TOTAL_PAG above 0
    base::Currency naoPago; // VLR_PAG of the rows whose TOTAL_PAG is not above 0
    base::Currency pago; // TOTAL_PAG of the settled rows
};
// The two totals shown for a filter, their captions and the hidden third
// (both together, printed with the open instalments).
struct PayableTotals {
    QString captionPrimeiro;
    QString captionSegundo;
    base::Currency primeiro;
    base::Currency segundo;
    base::Currency ambos;
};
PayableTotals payableTotals(FiltroPagar filtro, const PayableSums& sums);

// The means of payment, the instalment counts ("1" to "24") and the protest
// days ("1" to "15" and "30") the entry offers.
QStringList payableMeans();
QStringList instalmentCounts();
QStringList protestDays();
// The protest term stored: the days followed by "D" ("5D"; "D" when none).
QString protestText(const QString& days);

// The general tab's filters.
enum class FiltroGeral {
    TodaMovimentacao, // due in the period, open or settled
    JaPagas, // paid in the period
    APagar, // open, due in the period
};
// "JANEIRO" ... "DEZEMBRO".
QStringList monthNames();
// The days of a month (1..12) of a year.
int MesPequisa(int month, int year);

// What the general list sums.
struct GeneralSums {
    base::Currency aPagar; // open rows of the list: VLR_PAG
    base::Currency pagoGeral; // settled rows of the list: TOTAL_PAG
    base::Currency pagosPeriodo; // paid within the period, whatever their due date
    base::Currency atrasado; // open rows of the list due before today
    base::Currency noPrazo; // open rows of the list due today or later
};

// One bar of the general tab: its text "R$ 0,00 | 0%" and width.
struct Bar {
    QString text;
    int width = 1; // pixels, at least 1
};
// PG (paid), AT (overdue), DP (within the term) and AP (to pay) as shares of
// everything the list holds (paid + to pay), maxWidth for the whole.
struct Bars {
    Bar pg, at, dp, ap;
};
Bars generalBars(const GeneralSums& sums, int maxWidth);
Bar emptyBar();

} // namespace finance
