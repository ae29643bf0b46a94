/*
 * Holds the receivables window's decisions as functions of plain values: row colours, captions,
 * totals of selected rows, average delay, and what a payment leaves over or short. The settlement
 * arithmetic rests on one balance, valor - desconto + juros against pago. paidDifference gives it
 * with a plus for an excess, and receivableShortfall with a plus for what is still owed. Payables
 * have their own shortfall, which takes no interest, and remainderNumber names the instalment that
 * holds a remainder.
 */
#include "finance/receivable_rules.h"

#include "platform/base/format.h"

namespace finance {

RowColour rowColour(const QDate& vencimento, const QDate& pagamento, const QDate& hoje)
{
    // The payment is tested first, so a paid instalment is blue even if it was due long ago.
    if (pagamento.isValid())
        return RowColour::Blue;
    // An invalid QDate sorts before valid ones, so without isValid() a row with no due date would
    // turn red; it ends up black.
    if (vencimento.isValid() && vencimento < hoje)
        return RowColour::Red;
    if (vencimento.isValid() && vencimento == hoje)
        return RowColour::Green;
    return RowColour::Black;
}

TotalCaptions totalCaptions(Filtro filtro)
{
    if (filtro == Filtro::AVencerVencidas)
        return {QStringLiteral("TOTAL VENCIDO"), QStringLiteral("TOTAL A VENCER")};
    return {QStringLiteral("TOTAL A RECEBER"), QStringLiteral("TOTAL RECEBIDO")};
}

bool keepsBothTotals(Filtro filtro)
{
    return filtro == Filtro::AVencerVencidas || filtro == Filtro::EmAtraso;
}

void SelectedTotals::add(double vlr, double jur, double desc, double total)
{
    // Counts the row even when its amounts are zero. Each amount becomes Currency before it is
    // added, so the running totals are not kept in double.
    ++linhas;
    valor += base::Currency::fromDouble(vlr);
    juros += base::Currency::fromDouble(jur);
    desconto += base::Currency::fromDouble(desc);
    recebido += base::Currency::fromDouble(total);
}

QString selectedTotalsText(const SelectedTotals& t)
{
    const QString mask = QStringLiteral("R$ ###,##0.00");
    return QStringLiteral("******* Total referente a ") + QString::number(t.linhas)
        + QStringLiteral(" duplicatas Selecionadas *******\n\n") + QStringLiteral("Campo VALOR =====>")
        + t.valor.format(mask) + QStringLiteral("\nCampo JUROS =====>") + t.juros.format(mask)
        + QStringLiteral("\nCampo DESCONTO ==>") + t.desconto.format(mask) + QStringLiteral("\nCampo RECEBIDO ==>")
        + t.recebido.format(mask);
}

AverageDelay averageDelay(const std::vector<int>& atrasos)
{
    AverageDelay delay;
    // Returns before the division by the count.
    if (atrasos.empty())
        return delay;
    const int count = int(atrasos.size());
    double soma = 0;
    double soma3 = 0;
    for (int position = 1; position <= count; ++position) {
        soma += atrasos[size_t(position - 1)];
        // Positions count from 1, so of five entries the 3rd, 4th and 5th pass. Delays 2, 4, 6, 8,
        // 10 give media 6 and ultimos3 8. The last three are those at the end of the vector, so
        // its order matters.
        if (position >= count - 2)
            soma3 += atrasos[size_t(position - 1)];
    }
    delay.media = base::roundTo(soma / count, -2);
    delay.ultimos3 = base::roundTo(soma3 / 3, -2);
    return delay;
}

QString averageDelayText(const AverageDelay& delay)
{
    return QStringLiteral("****** MÉDIA DE ATRASOS NOS PAGAMENTOS ******\n\nAtraso Médio: ")
        + base::floatToStr(delay.media) + QStringLiteral(" dias\n\nÚltimos 3 Meses: ")
        + base::floatToStr(delay.ultimos3) + QStringLiteral(" dias");
}

base::Currency paidDifference(base::Currency valor, base::Currency desconto, base::Currency juros, base::Currency pago)
{
    // For valor 100, desconto 10, juros 5 and pago 97 the amount due is 95 and the result 2; a
    // negative result means too little was paid.
    return pago - (valor - desconto + juros);
}

std::optional<base::Currency> interestForOverpayment(base::Currency valor, base::Currency desconto,
                                                     base::Currency juros, base::Currency pago)
{
    const base::Currency excess = paidDifference(valor, desconto, juros, pago);
    if (excess <= base::Currency())
        return std::nullopt;
    // The excess is booked as interest: in the example of paidDifference juros goes from 5 to 7,
    // which brings the difference to zero. An exact or short payment gives nullopt.
    return juros + excess;
}

ShortfallView receivableShortfall(base::Currency valor, base::Currency desconto, base::Currency juros,
                                  base::Currency pago)
{
    ShortfallView v;
    // devido leaves the discount out, while restante takes it off.
    v.devido = valor + juros;
    v.restante = valor - desconto + juros - pago;
    v.desconto = desconto;
    v.pago = pago;
    v.comDesconto = desconto > base::Currency();
    // True when the payment covered everything but the interest: valor 100, juros 5, no discount
    // and pago 100 leave 5.
    v.soJuros = juros > base::Currency() && v.restante == juros;
    return v;
}

ShortfallView payableShortfall(base::Currency valor, base::Currency desconto, base::Currency pago)
{
    ShortfallView v;
    v.devido = valor;
    // No interest enters here, and soJuros keeps its initial value.
    v.restante = valor - pago - desconto;
    v.desconto = desconto;
    v.pago = pago;
    v.comDesconto = desconto > base::Currency();
    return v;
}

QString remainderNumber(const QString& parcela)
{
    QString numero = parcela.trimmed();
    QString resultado;
    // Ends at 'Y' so that the next letter is at most 'Z'. "3A" becomes "3B"; "3", with no letter,
    // becomes "3A" below.
    for (char letra = 'A'; letra <= 'Y'; ++letra) {
        if (numero.contains(QLatin1Char(letra))) {
            resultado = numero.left(numero.size() - 1) + QLatin1Char(char(letra + 1));
            break;
        }
    }
    if (resultado.isEmpty())
        resultado = numero + QLatin1Char('A');
    // A number too long for the field comes back empty instead of cut, so the caller must test for
    // that.
    return resultado.size() > kParcelaLength ? QString() : resultado;
}

} // namespace finance
