/*
 * Splits a delay into whole months and leftover days, then charges the full monthly rate for each
 * month and a thirtieth of it per day. The result is the interest alone, without the principal.
 */
#include "shell/calcula_juros.h"

namespace shell {

namespace {

// The month before `month` (December before January), February counted as 30.
int diasDoMesAnterior(const QDate& referencia)
{
    const QDate anterior = QDate(referencia.year(), referencia.month(), 1).addMonths(-1);
    return anterior.month() == 2 ? 30 : anterior.daysInMonth();
}

} // namespace

PrazoAtraso prazoAtraso(const QDate& vencimento, const QDate& referencia)
{
    int anos = referencia.year() - vencimento.year();
    const int difMeses = referencia.month() - vencimento.month();
    const int difDias = referencia.day() - vencimento.day();

    PrazoAtraso prazo;
    if (difDias >= 0) {
        prazo.meses = difMeses;
        prazo.dias = difDias;
    } else if (referencia.month() == 2 && referencia.day() >= 28) {
        // A due day that February may lack still completes the month: from 31 January to 28
        // February is 1 month and 0 days.
        prazo.meses = difMeses;
        prazo.dias = 0;
    } else {
        // Borrows a month: from 20 January to 10 March gives 2 - 1 = 1 month and 30 - 20 + 10 = 20
        // days.
        prazo.meses = difMeses - 1;
        prazo.dias = diasDoMesAnterior(referencia) - vencimento.day() + referencia.day();
    }
    // From 15 November to 20 January of the next year the month difference is -10; it becomes 2
    // and the year is used up.
    if (prazo.meses < 0) {
        prazo.meses += 12;
        anos -= 1;
    }
    prazo.meses += 12 * anos;
    return prazo;
}

double calculaJuros(const QDate& vencimento, const QDate& referencia, double taxa, double valor, bool composto)
{
    if (vencimento > referencia)
        return 0;
    const PrazoAtraso prazo = prazoAtraso(vencimento, referencia);
    // At 3 percent a month, 10 days make 1 percent.
    const double parteDiaria = taxa / 30 * prazo.dias; // percent

    if (!composto) {
        double juros = 0;
        for (int i = 0; i < prazo.meses; ++i)
            juros += valor * taxa / 100;
        return juros + valor * parteDiaria / 100;
    }
    // Each month's interest joins the balance: 1000 at 10 percent for two months yields 210,
    // against 200 for simple interest.
    double saldo = valor;
    for (int i = 0; i < prazo.meses; ++i)
        saldo += saldo * taxa / 100;
    saldo += saldo * parteDiaria / 100;
    return saldo - valor;
}

} // namespace shell
