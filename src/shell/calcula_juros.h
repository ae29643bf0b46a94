#pragma once
// Late-payment interest of the main window: whole months and remaining days
// between the due date and the reference date, with a 30-day commercial month.

#include <QDate>

namespace shell {

struct PrazoAtraso {
    int meses = 0; // whole months
    int dias = 0; // remaining days
};

// Months and days from due to reference (due not after reference). February
// counts 30 days as the month before the reference; a reference on or after
// the 28th of February completes the month.
PrazoAtraso prazoAtraso(const QDate& vencimento, const QDate& referencia);

// Interest on valor at taxa percent a month, not rounded; 0 when the due date
// is later than the reference. Simple interest unless compound is asked for.
double calculaJuros(const QDate& vencimento, const QDate& referencia, double taxa, double valor, bool composto);

} // namespace shell
