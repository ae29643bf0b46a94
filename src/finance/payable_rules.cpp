/*
 * Turns sums already read from the database into what the payables windows show, and supplies the
 * fixed choices of their entry fields. Nothing here queries or keeps state: payableTotals picks
 * two sums and their captions for a filter, and generalBars turns the general sums into texts and
 * pixel widths. The receivables side draws its bars through generalBars too.
 */
#include "finance/payable_rules.h"

#include "platform/base/format.h"

#include <algorithm>

namespace finance {

PayableTotals payableTotals(FiltroPagar filtro, const PayableSums& s)
{
    PayableTotals t;
    switch (filtro) {
    case FiltroPagar::AVencerVencidas:
        t.captionPrimeiro = QStringLiteral("TOTAL VENCIDO");
        t.captionSegundo = QStringLiteral("TOTAL A VENCER");
        t.primeiro = s.vencido;
        t.segundo = s.aVencer;
        break;
    case FiltroPagar::TodaMovimentacao:
        t.captionPrimeiro = QStringLiteral("TOTAL A PAGAR");
        t.captionSegundo = QStringLiteral("TOTAL PAGO");
        t.primeiro = s.naoPago;
        t.segundo = s.pagoPositivo;
        break;
    // primeiro stays at zero here, so ambos equals segundo; pago counts the settled rows, unlike
    // pagoPositivo above, which goes by the amount.
    case FiltroPagar::TodasPagas:
        t.captionPrimeiro = QStringLiteral("TOTAL A PAGAR");
        t.captionSegundo = QStringLiteral("TOTAL PAGO");
        t.segundo = s.pago;
        break;
    }
    t.ambos = t.primeiro + t.segundo;
    return t;
}

QStringList payableMeans()
{
    return {QStringLiteral("Duplicata/Boleto"), QStringLiteral("Cheque"), QStringLiteral("Cartão de Crédito")};
}

QStringList instalmentCounts()
{
    QStringList counts;
    for (int i = 1; i <= 24; ++i)
        counts << QString::number(i);
    return counts;
}

QStringList protestDays()
{
    QStringList days;
    for (int i = 1; i <= 15; ++i)
        days << QString::number(i);
    return days << QStringLiteral("30");
}

QString protestText(const QString& days)
{
    return days.trimmed() + QLatin1Char('D');
}

QStringList monthNames()
{
    return {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
            QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
            QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
            QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
}

int MesPequisa(int month, int year)
{
    // Leap years are covered (2, 2024 gives 29); a month outside 1..12 makes the date invalid and
    // the result 0.
    return QDate(year, month, 1).daysInMonth();
}

Bar emptyBar()
{
    return {QStringLiteral("R$ 0,00 | 0%"), 1};
}

Bars generalBars(const GeneralSums& s, int maxWidth)
{
    // atrasado and noPrazo are parts of aPagar, so adding them here would count the open rows
    // twice.
    const base::Currency whole = s.pagoGeral + s.aPagar;
    const auto bar = [&](base::Currency part) {
        // Also keeps the division below from meeting a zero whole.
        if (whole <= base::Currency())
            return emptyBar();
        const double share = part.toDouble() / whole.toDouble();
        const int percent = int(base::arredondaPorDecimal(share * 100, 0));
        // With 75 paid, 25 to pay and maxWidth 200, PG reads 75% at 150 pixels and AP 25% at 50.
        return Bar{part.format(QStringLiteral("R$ #,##0.00")) + QStringLiteral(" | ") + QString::number(percent)
                       + QLatin1Char('%'),
                   std::max(1, int(base::arredondaPorDecimal(share * maxWidth, 0)))};
    };
    return {bar(s.pagoGeral), bar(s.atrasado), bar(s.noPrazo), bar(s.aPagar)};
}

} // namespace finance
