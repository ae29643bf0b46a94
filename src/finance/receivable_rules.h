#pragma once
// The arithmetic and texts of the receivables windows, apart from any
// window: colours of an instalment row, the register's filters and totals,
// sums of selected rows, the average delay, the interest preview and the
// texts the settlement writes into the cash book.

#include "platform/base/money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace finance {

// How an instalment row is painted: red open and overdue, green open and due
// today, blue paid, black open and due later.
enum class RowColour { Black, Red, Green, Blue };
RowColour rowColour(const QDate& vencimento, const QDate& pagamento, const QDate& hoje);

// The four filters of the register's first tab.
enum class Filtro {
    AVencerVencidas, // "Todas a Vencer/Vencidas": open rows
    TodaMovimentacao, // "Toda Movimentação": every row
    EmAtraso, // "Todas em Atraso": open rows due before today
    Recebidas, // "Todas recebidas": paid rows
};
// Captions of the two totals for a filter (Label14, Label20).
struct TotalCaptions {
    QString primeiro;
    QString segundo;
};
TotalCaptions totalCaptions(Filtro filtro);
// Whether the hidden sum of both totals is kept for the printed list.
bool keepsBothTotals(Filtro filtro);

// Sums of the rows selected in a list, exact to the ten-thousandth.
struct SelectedTotals {
    int linhas = 0;
    base::Currency valor, juros, desconto, recebido;
    void add(double vlr, double jur, double desc, double total);
};
QString selectedTotalsText(const SelectedTotals& totals);

// Days late of the paid rows in list order (0 when paid on time). The
// average over all rows, and "the last three" as the sum of the rows at the
// last three positions divided by 3, whatever the row count.
struct AverageDelay {
    double media = 0;
    double ultimos3 = 0;
};
AverageDelay averageDelay(const std::vector<int>& atrasos);
QString averageDelayText(const AverageDelay& delay);

// --- settlement amounts ------------------------------------------------------

// What the settlement leaves open: amount paid - (amount - discount +
// interest); below 0 the payment falls short.
base::Currency paidDifference(base::Currency valor, base::Currency desconto, base::Currency juros, base::Currency pago);
// A payment above what is due, taken as interest: the interest that makes
// amount - discount + interest equal the amount paid; none when not above.
std::optional<base::Currency> interestForOverpayment(base::Currency valor, base::Currency desconto,
                                                     base::Currency juros, base::Currency pago);

// What the shortfall dialog shows.
struct ShortfallView {
    base::Currency devido; // "A Parcela a pagar era de:"
    base::Currency restante; // the remainder proposed
    base::Currency desconto;
    base::Currency pago;
    bool comDesconto = false; // the discount notice in place of the plain one
    bool soJuros = false; // the remainder is exactly the interest
};
// A receivable: due = amount + interest, remainder = amount - discount +
// interest - paid.
ShortfallView receivableShortfall(base::Currency valor, base::Currency desconto, base::Currency juros,
                                  base::Currency pago);
// A payable: due = its value, remainder = value - paid - discount.
ShortfallView payableShortfall(base::Currency valor, base::Currency desconto, base::Currency pago);

// The number of the instalment that carries the rest of a partial payment:
// the first letter A..Z found in the number is followed by the next one in
// place of the number's last character ("3A" -> "3B", "ENT" -> "ENF"); with
// no letter, or after "Z", an "A" is appended ("10" -> "10A"). Empty when the
// result would not fit the column's 3 characters.
QString remainderNumber(const QString& parcela);
inline constexpr int kParcelaLength = 3;

} // namespace finance
